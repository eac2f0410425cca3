#pragma once
// A real HTTP server on 127.0.0.1 at a port the system picks, serving in its own thread.
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

namespace lurch::testing {

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
        routes(server);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { Stop(); }
    void Stop() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int Port() const { return port; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

} // namespace lurch::testing
