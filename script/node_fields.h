// The names a script reads and writes a node's fields by: those the node
// editor shows, and readable aliases for what the flags mean. One table, so
// that the binding, the reference page and its test agree.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/path_network.h"

namespace vantrel::script {

struct NodeFieldName {
    const char* name;
    int field;     // NodeFieldIndex
    int bit;       // 0: the whole field; else the one bit of flag4 it names (true or false)
    bool integer;  // the node editor takes a whole number for it
};

// kind, next, x, y, z, wideness, flag1 .. flag5, then the aliases.
std::span<const NodeFieldName> NodeFieldNames();
const NodeFieldName* FindNodeField(std::string_view name);

// Whether the game keeps the field in a range (lanes, speed, median, spawn
// rate); the others take any finite value.
bool HasRange(const NodeFieldName& field);

// Why `value` may not be written to the field as the node editor's box and
// its range question would take it ("speed takes a whole number"; the check's
// line for a value out of range); empty when it may.
std::string WriteProblem(const NodeFieldName& field, double value);

}  // namespace vantrel::script
