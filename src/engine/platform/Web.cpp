/*
 * Runs each download on a worker through libcurl and hands its outcome back from Update. Get pairs
 * a fetch, which uses only what it captured, with a hand-over that calls `done`. The fetch owns
 * the stop source and the list of downloads only watches it, so an expired pointer marks a
 * finished download. Update and the destructor use that source to break off a transfer.
 */
#include "engine/platform/Web.h"

#include <algorithm>

#include <curl/curl.h>

#include "engine/base/Log.h"

namespace tolvane::engine {
namespace {

constexpr long kMostRedirects = 5;
constexpr int kPollMs = 1000;

struct Answer {
    std::string body;
    std::string error;
};

// libcurl takes any count other than the one it passed as a failure and ends the transfer, so a
// body over the limit is dropped, not cut short. Exactly 1,048,576 bytes still pass.
std::size_t Append(char* data, std::size_t /*itemSize*/, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > Web::kLargestBody) {
        return 0;
    }
    body.append(data, count);
    return count;
}

// libcurl copies the address but keeps the pointer to `body`, which must stay in place until the
// transfer is over.
void Configure(CURL* request, const std::string& address, std::string& body) {
    curl_easy_setopt(request, CURLOPT_URL, address.c_str());
    curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(request, CURLOPT_TIMEOUT, static_cast<long>(Web::kLongestWait.count()));
    // Keeps libcurl from using signals for its timeouts, which would not do on worker threads.
    curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(request, CURLOPT_QUICK_EXIT, 1L);  // Giving up does not wait for a name lookup.
    curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(request, CURLOPT_WRITEDATA, &body);
}

/// Goes through the multi interface, whose wait can be woken the moment `stop` is asked for.
CURLcode Perform(CURL* request, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // Declared after `multi`, so it is unregistered before the handle is cleaned up. A wake-up
    // that comes between the loop's check and the poll is not lost: the next poll returns at once.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), request);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    int unread = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &unread);
    // No message means that the loop ended before the transfer did. The result is copied out here
    // because removing the handle invalidates the message.
    const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), request);
    return result;
}

Answer Fetch(const std::string& address, const std::stop_token& stop) {
    if (!IsWebAddress(address)) {
        return {.error = "not a web address"};
    }
    Answer answer;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
    Configure(request.get(), address, answer.body);
    if (const CURLcode result = Perform(request.get(), stop); result != CURLE_OK) {
        return {.error = curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
    // Redirects have been followed by now, so 204 passes, while 304 and 404 are errors.
    return status / 100 == 2 ? answer : Answer{.error = Concat("status ", status)};
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    const auto hasScheme = [&](std::string_view scheme) {
        return address.starts_with(scheme) && address.size() > scheme.size() && address[scheme.size()] != '/';
    };
    // Taken as unsigned, so that bytes of UTF-8 letters, from 0x80 up, do not count as negative
    // and thus as control characters.
    const auto isBlankOrControl = [](unsigned char letter) { return letter <= ' ' || letter == 0x7F; };
    return (hasScheme("http://") || hasScheme("https://")) && std::ranges::none_of(address, isBlankOrControl);
}

Web::~Web() {
    for (const Download& download : downloads) {
        if (const auto stop = download.stop.lock()) {
            stop->request_stop();
        }
    }
}

void Web::Get(const Object* owner, std::string address, CancelToken token, Callback done) {
    const auto stop = std::make_shared<std::stop_source>();
    downloads.push_back({CancelToken::Linked(token, CancelToken(owner->Id())), stop});
    // Built before `fetch`, which moves `address` away; this one needs its own copy for the log.
    const auto handOver = [address, token, done = std::move(done)](Answer answer) {
        if (token.IsCancelled()) {
            return;
        }
        if (answer.error.empty()) {
            done(std::move(answer.body));
        } else {
            Log::Error("Cannot fetch ", address, ": ", answer.error);
            done(std::nullopt);
        }
    };
    const auto fetch = [address = std::move(address), stop] { return Fetch(address, stop->get_token()); };
    workers.Run(owner, fetch, handOver);
}

void Web::Update() {
    std::erase_if(downloads, [](const Download& download) {
        const auto stop = download.stop.lock();
        if (stop && download.wanted.IsCancelled()) {
            stop->request_stop();
        }
        return !stop;
    });
    // Comes after the clean-up because a callback may call Get, which adds to `downloads`.
    workers.Deliver();
}

}  // namespace tolvane::engine
