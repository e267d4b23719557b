/*
 * Carries requests over HTTP with one libcurl handle, opened by the first `Send` and reused so
 * that its connection can stay open. The constructor only checks the address, and accepts plain
 * HTTP for loopback alone. Two limits end a transfer: the time left at its start becomes libcurl's
 * timeout, while `giveUpAt`, which another thread may move meanwhile, is also polled as it runs.
 * Failure to get an answer throws; an HTTP error status is returned like any other answer.
 */
#include "online/client/link/HttpTransport.h"

#include <algorithm>
#include <stdexcept>

#include <arpa/inet.h>
#include <curl/curl.h>

namespace tolvane::online {
namespace {

/// Room for the most records that a search returns, each as large as a record can be.
constexpr std::size_t kMaxReplyBytes = 24 * kMaxBodyBytes;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// Empty when the address is malformed or lacks that part.
std::string PartOf(const std::string& address, CURLUPart part) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), part, &text, 0) != CURLUE_OK) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return text;
}

bool IsLoopback(const std::string& host) {
    in_addr ip{};
    const bool numeric = inet_pton(AF_INET, host.c_str(), &ip) == 1;
    return host == "localhost" || host == "[::1]" ||
           (numeric && ntohl(ip.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET);
}

HeaderList HeadersOf(const Request& request) {
    HeaderList list(nullptr, curl_slist_free_all);
    const auto add = [&list](const std::string& header) {
        // A line break would end this header and let the rest of the value pass as another one.
        if (header.find_first_of("\r\n") != std::string::npos) {
            throw std::runtime_error("A credential holds a line break");
        }
        // Appending to a list returns its old head, so without `release` the `reset` would free
        // the very list it is about to hold.
        list.reset(curl_slist_append(list.release(), header.c_str()));
    };
    add("Content-Type: application/json");
    add("Expect:");  // Sends a large body at once, without asking first.
    add(std::string(kApplicationHeader) + ": " + request.application);
    if (!request.token.empty()) {
        add("Authorization: " + std::string(kBearerPrefix) + request.token);
    }
    return list;
}

std::size_t Collect(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kMaxReplyBytes) {
        // Taking fewer bytes than offered makes libcurl abort the transfer, before the body
        // outgrows its limit.
        return 0;
    }
    body.append(bytes, count);
    return count;
}

int IsPast(void* deadline, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return std::chrono::steady_clock::now() >= static_cast<std::atomic<Deadline>*>(deadline)->load();
}

}  // namespace

// Trailing slashes are cut because a path is appended later. For an address of slashes alone, npos
// + 1 wraps to 0, and the empty result is refused below.
HttpTransport::HttpTransport(const ClientSettings& settings)
    : address(settings.address.substr(0, settings.address.find_last_not_of('/') + 1)),
      loopback(IsLoopback(PartOf(address, CURLUPART_HOST))),
      trustedCertificates(settings.trustedCertificates.string()),
      curl(nullptr, curl_easy_cleanup) {
    const std::string scheme = PartOf(address, CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && loopback)) {
        throw std::invalid_argument("the server's address must be https://HOST, or http:// on this computer");
    }
}

void HttpTransport::Open() {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    curl.reset(started == CURLE_OK ? curl_easy_init() : nullptr);
    if (!curl) {
        throw std::runtime_error("libcurl did not start");
    }
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_QUICK_EXIT,
                     1L);  // A stuck name lookup must not outlast the deadline.
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, IsPast);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &giveUpAt);
    if (loopback) {  // A proxy from the environment would carry plain HTTP off this computer.
        curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    }
    if (!trustedCertificates.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, trustedCertificates.c_str());
        // Otherwise libcurl's default certificate directory could be trusted besides the given
        // file.
        curl_easy_setopt(curl.get(), CURLOPT_CAPATH, nullptr);
    }
}

Response HttpTransport::Send(const Request& request, Deadline deadline) {
    const auto left = std::chrono::floor<std::chrono::milliseconds>(std::min(deadline, giveUpAt.load()) -
                                                                    std::chrono::steady_clock::now());
    // Rounding down turns 0.6 ms into 0, which libcurl would take as no timeout at all, so it must
    // stop here.
    if (left.count() <= 0) {
        throw std::runtime_error(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    }
    if (!curl) {
        Open();
    }

    Response response;
    // libcurl copies the URL but neither the header list nor the request's body, so both must
    // outlive the transfer.
    const HeaderList headers = HeadersOf(request);
    curl_easy_setopt(curl.get(), CURLOPT_URL, (address + request.path).c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    if (request.method == "GET") {
        // The handle remembers its last method, so a GET that follows a POST has to be asked for.
        curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.data());
    }

    if (const CURLcode outcome = curl_easy_perform(curl.get()); outcome != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(outcome));
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

}  // namespace tolvane::online
