#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebRequest.h"

namespace platform {

// Sends the game's web requests (libcurl), each on a thread of its own: certificates are
// verified, only http and https are spoken, redirects are followed a few times at most, and
// every request has a connect and a total time-out and a cap on the body. Lives as long as the
// running game; when it goes, it gives up what is still running and waits for those threads,
// which let go within about a second.
class WebClient {
  public:
    // The instance of the running game.
    static WebClient& Current();

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts the request at once and returns without waiting for any of it.
    std::shared_ptr<WebRequest> Get(std::string url, const WebRequest::Limits& limits);

  private:
    struct Transfer {
        std::thread thread;
        std::shared_ptr<WebRequest::State> state;
    };

    static void Run(std::string url, WebRequest::Limits limits,
                    std::shared_ptr<WebRequest::State> state);
    void JoinFinished();

    std::vector<Transfer> transfers_;
};

}  // namespace platform
