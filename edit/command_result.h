// What an editor command did, in one form for the menus, vantrel-ipl and
// scripts: whether it was done, the line the status bar shows, and for a
// refusal by a full table which table and by how much.
#pragma once

#include <optional>
#include <string>

#include "edit/selection_queries.h"
#include "model/check/route.h"

namespace vantrel {

struct CommandResult {
    bool done = false;  // false: refused, and the document is as it was
    std::string note;   // what was done ("3 objects pasted."), or why not; may be empty
    int count = 0;      // the objects copied, cut or pasted, the ends joined, the nodes selected or written
    std::optional<TableOverflow> overflow;  // the table that refused a paste
    bool cutShort = false;  // a read stopped at the network's PathNetwork::kCapacity objects
    std::string clipboard;                  // Copy, Cut, Duplicate: the text that goes to the clipboard
    // Find Route: the way found, or with none how near the two pieces come;
    // unset while an end is missing or carries no traffic.
    std::optional<check::Route> route;
    // Find Route: the end (1 or 2) that carries no traffic, 0 for none, and why.
    int endWithoutTraffic = 0;
    std::string whyNoTraffic;

    static CommandResult Done(std::string note = {}, int count = 0) {
        CommandResult r;
        r.done = true;
        r.note = std::move(note);
        r.count = count;
        return r;
    }
    static CommandResult Refused(std::string note) {
        CommandResult r;
        r.note = std::move(note);
        return r;
    }
};

}  // namespace vantrel
