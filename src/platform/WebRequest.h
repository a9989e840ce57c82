#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// One GET of a text over HTTP or HTTPS, sent by WebClient on a thread of its own so that no
// frame ever waits on the network. A routine keeps the handle and waits with engine::Until on
// isDone(). Dropping the last handle gives the transfer up: a routine that ends with its scene
// does not leave a request running.
class WebRequest {
  public:
    // What every request is held to: a server that never answers, a reply without end or a
    // redirect loop each end the request with an error instead of holding it open.
    struct Limits {
        double connectSeconds = 5.0;
        double totalSeconds = 10.0;
        std::size_t maxBodyBytes = 64 * 1024;
        long maxRedirects = 3;
    };

    // Shared by the handle and the thread that runs the transfer. The thread writes status,
    // text and error, then sets done; the handle reads them only once done is set.
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> cancelled{false};
        long status = 0;
        std::string text;
        std::string error;
    };

    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return state_->done.load(std::memory_order_acquire); }
    // Once done: empty when a whole reply came with an HTTP status of 200 to 299; else why not,
    // in words (the address is not in it).
    const std::string& error() const { return state_->error; }
    // Once done: the reply's body.
    const std::string& text() const { return state_->text; }
    // Once done: the HTTP status, 0 when no reply came.
    long status() const { return state_->status; }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
