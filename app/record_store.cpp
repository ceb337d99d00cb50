// libcurl does the HTTP. Redirects are not followed (credentials stay with the endpoint
// named), only http and https are spoken, and every page is bounded in size and time.
#include "app/record_store.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "framework/course_error.h"
#include "framework/printable_text.h"

namespace app {
namespace {

using course::CourseError;
using nlohmann::json;

// An LRS pages its answers; a page past this is not one.
constexpr std::size_t kLargestPage = 64 * 1024 * 1024;
constexpr long kConnectSeconds = 10;
// Limits the whole transfer of a page, connecting included, and not just a pause within it.
constexpr long kPageSeconds = 120;
// Ends the paging in forEachStatement when `more` links lead round in a circle.
constexpr std::size_t kMostPages = 1000000;

// The parts of an address that the checks in forEachStatement compare. Scheme and host are in
// lower case; authority and rest keep the case they were written in.
struct Url {
    std::string scheme;     // "https"
    std::string authority;  // "host:port", without user information
    std::string host;
    std::string rest;  // the path and query, from the first '/'
};

// Changes A to Z only, whatever the locale, and leaves other bytes alone.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::optional<Url> splitUrl(const std::string& text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos)
        return std::nullopt;
    Url url;
    url.scheme = lowerAscii(text.substr(0, schemeEnd));
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t pathStart = text.find_first_of("/?#", authorityStart);
    // With no path, pathStart is npos and the length is still huge after the subtraction, so
    // substr takes all that is left.
    std::string authority = text.substr(authorityStart, pathStart - authorityStart);
    url.rest = pathStart == std::string::npos ? "/" : text.substr(pathStart);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    url.authority = authority;
    url.host = lowerAscii(authority);
    // An IPv6 address has colons of its own, so it is cut after its bracket: "[::1]:8080" gives
    // "[::1]". If the closing bracket is missing, npos + 1 wraps to 0 and the host comes out
    // empty, which is refused below.
    if (!url.host.empty() && url.host.front() == '[')
        url.host = url.host.substr(0, url.host.find(']') + 1);
    else
        url.host = url.host.substr(0, url.host.find(':'));
    if (url.host.empty())
        return std::nullopt;
    return url;
}

// Expects a host as splitUrl leaves it: lower case, without a port, IPv6 in brackets. Only these
// three spellings count.
bool isThisMachine(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// libcurl calls this once for each piece of a body, so the limit is tested against what has been
// gathered so far plus the new piece, before the text grows.
std::size_t keepBytes(char* bytes, std::size_t size, std::size_t count, void* into) {
    auto& text = *static_cast<std::string*>(into);
    if (text.size() + size * count > kLargestPage)
        return 0;  // libcurl then stops with CURLE_WRITE_ERROR
    text.append(bytes, size * count);
    return size * count;
}

// One libcurl handle with its options set once and used for every page, which lets libcurl keep
// the connection open between them.
class Session {
  public:
    Session(const RecordStoreAccess& access, std::string shown) : shown_(std::move(shown)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        curl_.reset(curl_easy_init());
        if (!curl_)
            throw CourseError(shown_ + ": cannot start an HTTP session");
        headers_.reset(curl_slist_append(nullptr, "X-Experience-API-Version: 1.0.3"));
        curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(curl_.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect therefore arrives as its own 3xx status, which get() reports as an error.
        curl_easy_setopt(curl_.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl_.get(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(curl_.get(), CURLOPT_TIMEOUT, kPageSeconds);
        // Keeps libcurl from using signals for its timeouts, which could disturb other threads.
        curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_.get(), CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, keepBytes);
        // With neither user nor key the requests go out without any authentication.
        if (!access.user.empty() || !access.key.empty()) {
            curl_easy_setopt(curl_.get(), CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl_.get(), CURLOPT_USERNAME, access.user.c_str());
            curl_easy_setopt(curl_.get(), CURLOPT_PASSWORD, access.key.c_str());
        }
    }

    // The answer to GET `url`, parsed; `what` names the page in messages.
    json get(const std::string& url, const std::string& what) {
        std::string body;
        curl_easy_setopt(curl_.get(), CURLOPT_URL, url.c_str());
        // The body is a local of this call, so its address has to be set again for every request.
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &body);
        const CURLcode done = curl_easy_perform(curl_.get());
        // Tested ahead of the general failure because keepBytes refusing a piece shows up as this
        // code, and the reader should learn of the size limit.
        if (done == CURLE_WRITE_ERROR)
            throw CourseError(shown_ + ": " + what + " is larger than " +
                              std::to_string(kLargestPage / (1024 * 1024)) + " MiB");
        if (done != CURLE_OK)
            throw CourseError(shown_ + ": no answer for " + what + " (" + curl_easy_strerror(done) +
                              ")");
        long status = 0;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status == 401 || status == 403)
            throw CourseError(shown_ + ": the record store refused the credentials (HTTP " +
                              std::to_string(status) +
                              "); give the client's key and secret in COURSE_LRS_USER and "
                              "COURSE_LRS_KEY");
        if (status != 200)
            throw CourseError(shown_ + ": HTTP " + std::to_string(status) + " for " + what +
                              ", expected 200 and a statement result");
        try {
            return json::parse(body);
        } catch (const json::exception&) {
            throw CourseError(shown_ + ": " + what + " is not JSON");
        }
    }

  private:
    struct CurlFree {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    };
    struct ListFree {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::string shown_;
    std::unique_ptr<CURL, CurlFree> curl_;
    // libcurl stores only the pointer to this list, so the list has to last as long as requests
    // are made.
    std::unique_ptr<curl_slist, ListFree> headers_;
};

}  // namespace

std::string endpointForMessages(const std::string& endpoint) {
    const std::optional<Url> url = splitUrl(endpoint);
    return course::printable(url ? url->scheme + "://" + url->authority + url->rest : endpoint);
}

// The address is checked in full before the session exists, so no request is made to one that is
// refused. Statements are handed on page by page: when a later page fails, `each` has already had
// those of the earlier ones.
void forEachStatement(const RecordStoreAccess& access, const std::string& query,
                      const std::function<void(const nlohmann::json&)>& each) {
    const std::string shown = endpointForMessages(access.endpoint);
    const std::optional<Url> endpoint = splitUrl(access.endpoint);
    if (!endpoint || (endpoint->scheme != "https" && endpoint->scheme != "http"))
        throw CourseError(shown + ": expected the record store's xAPI address, https://…");
    if (endpoint->scheme == "http" && !isThisMachine(endpoint->host))
        throw CourseError(shown +
                          ": the credentials would cross the network in the clear; use the "
                          "record store's https:// address");
    if (access.endpoint.find('@') != std::string::npos &&
        access.endpoint.find('@') <
            access.endpoint.find_first_of("/?#", endpoint->scheme.size() + 3))
        throw CourseError(shown +
                          ": give the credentials in COURSE_LRS_USER and COURSE_LRS_KEY, not "
                          "in the address");
    const std::string origin = endpoint->scheme + "://" + endpoint->authority;
    const std::string base =
        access.endpoint.back() == '/' ? access.endpoint : access.endpoint + "/";

    Session session(access, shown);
    std::string next = base + query;
    for (std::size_t page = 1; !next.empty(); ++page) {
        if (page > kMostPages)
            throw CourseError(shown + ": more than " + std::to_string(kMostPages) +
                              " pages of statements; the record store's `more` goes round");
        const std::string what = "page " + std::to_string(page) + " of the statements";
        const json answer = session.get(next, what);
        if (!answer.is_object() || !answer.contains("statements") ||
            !answer["statements"].is_array())
            throw CourseError(shown + ": " + what + " is not a statement result (no statements)");
        for (const json& statement : answer["statements"])
            each(statement);
        // A `more` that is absent, empty or not a string marks the last page.
        const std::string more = answer.contains("more") && answer["more"].is_string()
                                     ? answer["more"].get<std::string>()
                                     : "";
        if (more.empty()) {
            next.clear();
        } else if (more.front() == '/') {
            // A link from the root is put behind the origin, so "/xapi/more/2" stays on the same
            // site, and so does one that starts with "//".
            next = origin + more;
        } else if (const std::optional<Url> link = splitUrl(more);
                   link && link->scheme == endpoint->scheme &&
                   link->authority == endpoint->authority) {
            // A full address has to match in scheme and in authority, port included, because the
            // session sends its credentials with every request.
            next = more;
        } else {
            throw CourseError(shown + ": " + what + " leads to another site (" +
                              course::printable(more) + "), where the credentials are not sent");
        }
    }
}

}  // namespace app
