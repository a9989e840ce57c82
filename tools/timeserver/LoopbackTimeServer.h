#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gillwick::timeserver {

// A small HTTP/1.1 server on 127.0.0.1 that answers every request the way it is told: a time
// reply {"timestamp": N}, any status and body, a redirect to itself, or silence (it accepts
// the connection and never answers). It serves on a thread of its own until it is destroyed,
// and only ever listens on the loopback address.
class LoopbackTimeServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        // Set: a 302 to this path on the same server instead of the body.
        std::string redirectTo;
        // Accept, read the request and never answer.
        bool silent = false;
    };
    using Replier = std::function<Reply()>;

    // Port 0 takes any free port. Throws std::runtime_error when it cannot listen.
    explicit LoopbackTimeServer(int port = 0);
    ~LoopbackTimeServer();
    LoopbackTimeServer(const LoopbackTimeServer&) = delete;
    LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Address(const std::string& path) const;

    void SetReplier(Replier replier);
    void AnswerTimestamp(long long seconds);
    void Answer(int status, std::string body);
    // Every request is sent back to the same path: a redirect loop.
    void RedirectToItself();
    void StaySilent();

    // The request lines received so far ("GET /now?zone=... HTTP/1.1").
    std::vector<std::string> requests() const;

    // The body of a time reply.
    static std::string TimestampBody(long long seconds);

  private:
    void Serve();
    void Handle(int connection);
    Reply NextReply();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Replier replier_;
    std::vector<std::string> requests_;
    // Connections kept open without an answer, closed when the server stops.
    std::vector<int> silentConnections_;
    std::thread thread_;
};

}  // namespace gillwick::timeserver
