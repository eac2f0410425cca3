#pragma once
// A server on 127.0.0.1 that never finishes its answer: each connection gets a status line and
// then an endless header, one byte per `pause`, until the client goes away (a minute at most).
// Each byte comes well within a client's limit for a single read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace lurch::testing {

class TrickleServer {
public:
    explicit TrickleServer(std::chrono::milliseconds pause) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 4) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on the loopback interface");
        port = ntohs(address.sin_port);
        thread = std::thread([this, pause] { Serve(pause); });
    }
    ~TrickleServer() {
        stopping = true;
        thread.join();
        ::close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/s"; }

private:
    void Serve(std::chrono::milliseconds pause) {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            const std::string start = "HTTP/1.1 200 OK\r\nX-Slow: ";
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            for (size_t sent = 0; !stopping && std::chrono::steady_clock::now() < giveUp; ++sent) {
                const char byte = sent < start.size() ? start[sent] : 'a';
                if (::send(client, &byte, 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(pause);
            }
            ::close(client);
        }
    }

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

} // namespace lurch::testing
