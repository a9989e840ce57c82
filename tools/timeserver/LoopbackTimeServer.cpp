/*
 * Runs a small HTTP server on the local machine whose answers the owner can switch while it runs.
 * The constructor opens the port and starts a thread in Serve, which accepts one connection at a
 * time and passes it to Handle. Handle logs the request line, asks the current replier for a Reply
 * and sends it. The replier and the request log are shared with the owner's threads and guarded by
 * mutex_.
 */
#include "timeserver/LoopbackTimeServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gillwick::timeserver {
namespace {

// How often the serving thread looks whether it should stop.
constexpr int POLL_MS = 50;
// A client gets this long to send its request line and headers.
constexpr int REQUEST_MS = 2000;
// Reading stops once this is reached, even without a blank line, and what has come counts as the
// request.
constexpr std::size_t MAX_REQUEST_BYTES = 16 * 1024;
constexpr std::size_t SEND_CHUNK = 64 * 1024;

const char* StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Sends all of text; false when the client went away (it may stop reading a long body).
bool SendAll(int connection, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const std::size_t chunk = std::min(SEND_CHUNK, text.size() - sent);
        // MSG_NOSIGNAL makes a closed connection an error result; otherwise SIGPIPE could end the
        // process. send may take less than it was offered, hence the loop.
        const ssize_t n = send(connection, text.data() + sent, chunk, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The request up to the blank line after its headers; empty when none came in time.
std::string ReadRequest(int connection) {
    std::string request;
    char buffer[4096];
    // Searches all the text so far, because the blank line may be split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
        pollfd wait{connection, POLLIN, 0};
        if (poll(&wait, 1, REQUEST_MS) <= 0) {
            return {};
        }
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return {};
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

}  // namespace

LoopbackTimeServer::LoopbackTimeServer(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        throw std::runtime_error(std::string("cannot open a socket: ") + std::strerror(errno));
    }
    const int reuse = 1;
    // Lets a new server bind a fixed port while old connections to it linger in TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        // Saved before close, which may change errno.
        const std::string reason = std::strerror(errno);
        close(listener_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                 reason);
    }
    // Port 0 asks the system for a free port, so the real number has to be read back for Address.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // A replier must be in place before the thread starts, since NextReply calls it without
    // checking.
    AnswerTimestamp(0);
    thread_ = std::thread(&LoopbackTimeServer::Serve, this);
}

LoopbackTimeServer::~LoopbackTimeServer() {
    // The order matters: the thread must have ended before its sockets are closed. It notices the
    // flag after its current poll or client. silentConnections_ needs no lock, as the thread that
    // fills it is gone by the time it is read here.
    stopping_ = true;
    thread_.join();
    for (int connection : silentConnections_) {
        close(connection);
    }
    close(listener_);
}

std::string LoopbackTimeServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackTimeServer::SetReplier(Replier replier) {
    std::lock_guard lock(mutex_);
    replier_ = std::move(replier);
}

void LoopbackTimeServer::AnswerTimestamp(long long seconds) {
    Answer(200, TimestampBody(seconds));
}

void LoopbackTimeServer::Answer(int status, std::string body) {
    // The lambda owns the body and copies it into a fresh Reply per request, so one answer serves
    // until it is replaced.
    SetReplier([status, body = std::move(body)] { return Reply{status, body, {}, false}; });
}

void LoopbackTimeServer::RedirectToItself() {
    // The target gets the same redirect again, so a client that follows it goes round until it
    // gives up or the replier changes.
    SetReplier([] { return Reply{302, {}, "/again", false}; });
}

void LoopbackTimeServer::StaySilent() {
    SetReplier([] { return Reply{0, {}, {}, true}; });
}

std::vector<std::string> LoopbackTimeServer::requests() const {
    // Returns a copy made under the lock, so the caller can read it while the thread adds more.
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string LoopbackTimeServer::TimestampBody(long long seconds) {
    return "{\"timestamp\": " + std::to_string(seconds) + "}";
}

LoopbackTimeServer::Reply LoopbackTimeServer::NextReply() {
    std::lock_guard lock(mutex_);
    // Called with mutex_ held, so another thread can't replace the replier while it runs.
    return replier_();
}

void LoopbackTimeServer::Serve() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // A timeout or an error leads back to the check of stopping_.
        if (poll(&wait, 1, POLL_MS) <= 0) {
            continue;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            Handle(connection);
        }
    }
}

void LoopbackTimeServer::Handle(int connection) {
    const std::string request = ReadRequest(connection);
    if (request.empty()) {
        close(connection);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Logged before the reply goes out, so a client that has its answer will find its request
        // in requests().
        requests_.push_back(request.substr(0, request.find("\r\n")));
    }
    const Reply reply = NextReply();
    if (reply.silent) {
        // Left open until the destructor, so the client sees neither data nor a close and has to
        // time out by itself.
        silentConnections_.push_back(connection);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) +
                       "\r\nConnection: close\r\n";
    if (!reply.redirectTo.empty()) {
        head += "Location: " + reply.redirectTo + "\r\nContent-Length: 0\r\n\r\n";
        SendAll(connection, head);
    } else {
        // Content-Length counts bytes, which is what size() gives for a std::string.
        head += "Content-Type: application/json\r\nContent-Length: " +
                std::to_string(reply.body.size()) + "\r\n\r\n";
        if (SendAll(connection, head)) {
            SendAll(connection, reply.body);
        }
    }
    close(connection);
}

}  // namespace gillwick::timeserver
