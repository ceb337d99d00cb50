// A Learning Record Store (LRS) read over its xAPI statement API: the statements of a
// query, page by page through the answers' `more` links, with the client's credentials
// (HTTP basic), which no message ever shows. docs/lms.md, "The trainer's report from the
// record store".
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

struct RecordStoreAccess {
    std::string endpoint;  // the xAPI endpoint, "https://lrs.example.com/xapi/"
    std::string user;      // the client's key (user name) and secret
    std::string key;
};

// The endpoint as a message may show it: any user and password in it left out.
std::string endpointForMessages(const std::string& endpoint);

// Hands every statement that `query` (statements?… without the endpoint) finds to `each`,
// in the LRS's order, following `more` until the last page. The endpoint must be https://,
// or http:// to this machine (127.0.0.1, ::1, localhost), so the credentials never cross a
// network in the clear. Anything that fails (no answer, an HTTP error, an answer that is
// not a statement result, a `more` link to another site) is a CourseError naming the
// endpoint and what was expected.
void forEachStatement(const RecordStoreAccess& access, const std::string& query,
                      const std::function<void(const nlohmann::json&)>& each);

}  // namespace app
