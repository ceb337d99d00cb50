// A module that shows the record ranges of its tables: each record of a range in the
// range's window, one a row from the window's first row.
#pragma once

#include "framework/module.h"
#include "modules/common/module_tables.h"

namespace course {

class TableModule : public Module {
  protected:
    using Module::Module;

    // The range's records as they stand.
    void showRange(const RecordRange& range);
    // The range's records with their colour codes: a byte above 128 sets the text colour
    // byte - colourOffset and shows as a blank.
    void showColouredRange(const RecordRange& range, int colourOffset);
};

}  // namespace course
