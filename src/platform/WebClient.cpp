/*
 * Fetches URLs through libcurl, one thread per request. Get joins the threads that have finished,
 * then starts Run with a State that the caller's handle shares. Run sets up curl, performs the
 * transfer and stores done last, which hands the result over. Cancelling goes the other way: the
 * handle or the client's destructor raises a flag, and curl's progress callback reads it.
 */
#include "platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Runtime.h"

namespace platform {
namespace {

constexpr const char* USER_AGENT = "Gillwick";
constexpr const char* PROTOCOLS = "http,https";

struct Body {
    std::string* text;
    std::size_t limit;
    bool overflowed = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    // Tested before appending, so the text never passes the limit: with 60000 of 65536 bytes held,
    // a chunk of 8000 is refused whole, while one of 5536 still fits.
    if (body.text->size() + bytes > body.limit) {
        body.overflowed = true;
        // Fewer bytes taken than given ends the transfer with a write error.
        return 0;
    }
    body.text->append(data, bytes);
    return bytes;
}

// Called by curl at least once a second while a transfer runs; non-zero gives it up.
int KeepGoing(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebRequest::State*>(state)->cancelled.load(std::memory_order_acquire) ? 1
                                                                                             : 0;
}

long Milliseconds(double seconds) {
    // At least 1 ms, because curl takes 0 as "use the default" rather than as a short time-out:
    // 5.0 gives 5000, 0.0002 gives 1.
    return static_cast<long>(std::max(1.0, seconds * 1000.0));
}

std::string Describe(CURLcode code, const char* detail, const Body& body, std::size_t limit) {
    // The cap can be hit in Collect, which curl reports as a mere write error, or in curl's own
    // size check; both get the same words.
    if (body.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        return "the reply is longer than " + std::to_string(limit) + " bytes";
    }
    std::string text = curl_easy_strerror(code);
    if (detail[0] != '\0') {
        text += " (" + std::string(detail) + ")";
    }
    return text;
}

}  // namespace

WebClient& WebClient::Current() {
    return engine::Runtime::Current().Service<WebClient>();
}

WebClient::WebClient() {
    // curl's global set-up is not thread-safe; it runs once, before the first transfer thread.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebClient::~WebClient() {
    // All flags go up before the first join, so the transfers wind down side by side and their
    // waits do not add up.
    for (Transfer& transfer : transfers_) {
        transfer.state->cancelled.store(true, std::memory_order_release);
    }
    for (Transfer& transfer : transfers_) {
        transfer.thread.join();
    }
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebRequest::Limits& limits) {
    JoinFinished();
    auto state = std::make_shared<WebRequest::State>();
    // Run is static and gets its own copies, so the thread depends on neither the client nor the
    // handle staying alive.
    transfers_.push_back({std::thread(&WebClient::Run, std::move(url), limits, state), state});
    return std::make_shared<WebRequest>(state);
}

void WebClient::JoinFinished() {
    std::erase_if(transfers_, [](Transfer& transfer) {
        // Run stores done as its last step, so this join hardly waits.
        if (!transfer.state->done.load(std::memory_order_acquire)) {
            return false;
        }
        transfer.thread.join();
        return true;
    });
}

void WebClient::Run(std::string url, WebRequest::Limits limits,
                    std::shared_ptr<WebRequest::State> state) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        state->error = "the web library could not start a request";
        // Set on failure too, or a routine waiting on isDone would never go on.
        state->done.store(true, std::memory_order_release);
        return;
    }
    char detail[CURL_ERROR_SIZE] = {};
    Body body{&state->text, limits.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
    // Redirects have a protocol list of their own in curl; the line above does not cover them.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalSeconds));
    // Lets curl refuse a reply whose announced length is too big; Collect catches those that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Signals cannot be used for time-outs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, USER_AGENT);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress calls are off by default; without this KeepGoing would not run and cancelling would
    // do nothing.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, state.get());

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    state->status = status;
    if (code != CURLE_OK) {
        state->error = Describe(code, detail, body, limits.maxBodyBytes);
        // Drops a partial body. An HTTP error keeps its body: a 404 leaves both an error and the
        // server's page in text.
        state->text.clear();
    } else if (status < 200 || status > 299) {
        state->error = "the server answered HTTP " + std::to_string(status);
    }
    state->done.store(true, std::memory_order_release);
}

}  // namespace platform
