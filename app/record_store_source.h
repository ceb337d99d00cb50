// A Learning Record Store as a source of result records for the trainer's report: each
// `experienced` statement of the course's AU that the cmi5 package sent for a module run
// (docs/lms.md) is read back into the record the results log holds for it, so the report
// from the LRS is made as the report from the log is.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

#include "app/record_store.h"
#include "player/results_log.h"
#include "report/result_line.h"
#include "report/result_source.h"

namespace app {

// The result extension that carries the results log's line in a statement.
inline constexpr const char* kResultEntryExtension = "urn:customer-planning:xapi:result-entry";

// The record of one statement, or why it is none. The record is the statement's result
// extension read as a results log line, at the statement's timestamp.
std::variant<player::ResultEntry, std::string> recordOfStatement(const nlohmann::json& statement,
                                                                 report::ResultLineParser& parser);

// Hands the record of every module run of the AU `auIri` (its publisher id, which the LMS
// puts in every statement's context) to `sink`, in the LRS's order of storing.
report::SourceReading readRecordStore(const RecordStoreAccess& access, const std::string& auIri,
                                      const report::ResultSink& sink);

}  // namespace app
