/*
 * Runs a scripted peer on a single background thread that owns every accepted socket. The
 * constructor opens the listener and starts that thread. Serve then loops: it accepts at most one
 * new connection, then gives each open one a turn to be read and answered in the chosen manner.
 * The test side only reads the URL and the two atomic counters, so it needs no lock.
 */
#pragma once
// A TCP listener on 127.0.0.1 that plays a collector misbehaving below HTTP: it takes each
// connection, reads what arrives, then stays silent, trickles an answer a byte at a time, or
// sends garbage and hangs up. It keeps every connection until the other side closes it or the
// collector is destroyed, and counts the connections the other side closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace lurch::testing {

class RawCollector {
public:
    enum class Manner { Silent, Trickle, Garbage };

    // Port 0 lets the system pick a free port, and getsockname reads back which one it was. The
    // thread starts last because Serve uses the listener from its first pass.
    RawCollector(Manner m, std::string answer = {}) : manner(m), text(std::move(answer)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~RawCollector() {
        // Serve sees the flag at the top of its next pass. The join comes before the close, so the
        // loop never polls a closed listener.
        stopping = true;
        thread.join();
        ::close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
    int Connections() const { return connections; }
    int HungUpOn() const { return hungUpOn; }

private:
    struct Peer {
        int fd;
        std::size_t sent = 0;
        bool open = true;
    };

    void Serve() {
        std::vector<Peer> peers;
        while (!stopping) {
            // This wait of up to 10 ms also paces the loop when nothing connects.
            pollfd ready{listener, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0) {
                peers.push_back({::accept(listener, nullptr, nullptr)});
                ++connections;
            }
            for (Peer& peer : peers) {
                if (!peer.open) continue;
                char buffer[4096];
                pollfd in{peer.fd, POLLIN, 0};
                // A zero timeout keeps one quiet connection from holding up the others.
                if (::poll(&in, 1, 0) > 0) {
                    const ssize_t got = ::recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    // Zero bytes means an orderly close by the other side; an error such as a
                    // reset counts as a hang-up too.
                    if (got == 0 || (got < 0 && errno != EAGAIN)) {
                        ++hungUpOn;
                        Close(peer);
                        continue;
                    }
                }
                if (manner == Manner::Trickle && peer.sent < text.size()) {
                    ::send(peer.fd, text.data() + peer.sent, 1, MSG_NOSIGNAL);
                    // One byte per pass and 100 ms between passes: a 20-byte answer takes at least
                    // about two seconds. Once the text is used up the connection stays open and
                    // silent.
                    ++peer.sent;
                } else if (manner == Manner::Garbage) {
                    ::send(peer.fd, text.data(), text.size(), MSG_NOSIGNAL);
                    // Closing from this side leaves hungUpOn unchanged.
                    Close(peer);
                }
            }
            if (manner == Manner::Trickle) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (Peer& peer : peers) Close(peer);
    }
    void Close(Peer& peer) {
        // The flag makes a second call harmless, which the final sweep in Serve relies on: it also
        // visits peers closed earlier, whose descriptor numbers may be in use again.
        if (peer.open) ::close(peer.fd);
        peer.open = false;
    }

    Manner manner;
    std::string text;
    int listener = -1;
    int port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::atomic<int> hungUpOn{0};
};

} // namespace lurch::testing
