// docs/scripting.md and the binding hold each other: every name the binding
// registers has its entry, every entry names something registered, each
// entry's example runs, and what a run offers beyond Lua's own is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "model/ipl_file.h"
#include "script/network_api.h"
#include "tests/script/script_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

// Each "### `name`" heading with the first ```lua block under it.
std::map<std::string, std::string> PageEntries() {
    // The page is read line by line. `name` keeps the latest heading, so a code block belongs to
    // the entry above it, and blocks before the first heading are passed over.
    std::istringstream page(ReadWhole(VANTREL_REFERENCE_PAGE));
    std::map<std::string, std::string> entries;
    std::string line, name, example;
    bool inExample = false;
    while (std::getline(page, line)) {
        // The prefix is 5 characters and the closing backtick 1, so a longer line than 6 has a
        // name in it. For "### `node.x`", 12 characters long, `substr(5, 6)` gives `node.x`.
        if (line.rfind("### `", 0) == 0 && line.size() > 6 && line.back() == '`') {
            name = line.substr(5, line.size() - 6);
            // Indexing alone creates the entry, so a heading without an example is still in the
            // map and can be reported.
            entries[name];
        } else if (line == "```lua" && !name.empty() && entries[name].empty()) {
            // Reached only while the entry is empty, so a later lua block under the same heading
            // is not added to the first.
            inExample = true;
        } else if (line == "```") {
            inExample = false;
        } else if (inExample) {
            entries[name] += line + "\n";
        }
    }
    return entries;
}

class ReferencePageTest : public ScriptFixture {};

TEST_F(ReferencePageTest, TheRegisteredNamesAndThePageAgree) {
    const std::map<std::string, std::string> entries = PageEntries();
    std::set<std::string> page;
    for (const auto& [name, example] : entries) page.insert(name);
    const std::vector<std::string> list = script::ApiNames();
    const std::set<std::string> registered(list.begin(), list.end());
    // Both directions are needed: this loop finds names missing from the page, the next one finds
    // entries for names that are no longer registered.
    for (const std::string& name : registered) EXPECT_TRUE(page.count(name)) << name << " has no entry on the page";
    for (const std::string& name : page) EXPECT_TRUE(registered.count(name)) << name << " is on the page but not registered";
}

TEST_F(ReferencePageTest, EveryRegisteredNameIsThereInARun) {
    // Each name read where the page says it lives; nil would mean it is not.
    std::string script;
    for (const std::string& name : script::ApiNames()) {
        // A command is there when `commands` names it (running it would change the network).
        if (name.rfind("command(\"", 0) == 0) {
            // Cuts off the 9 characters of `command("` in front and the 2 of `")` behind, 11 in
            // all: `command("abc")` has 14 characters and leaves `abc`.
            const std::string command = name.substr(9, name.size() - 11);
            script += "if commands['" + command + "'] == nil then print('" + command + "') end\n";
            continue;
        }
        // A name without a dot is a global. Otherwise the part before the dot is its owner, and
        // `node` and `object` are replaced by a real node and object of the fixture's network, so
        // `node.x` is read as `network.objects[1].nodes[0].x`. Other owners are globals and stay
        // as they are.
        const std::size_t dot = name.find('.');
        const std::string owner = dot == std::string::npos ? "" : name.substr(0, dot);
        const std::string key = dot == std::string::npos ? name : name.substr(dot + 1);
        const std::string holder = owner == "node"     ? "network.objects[1].nodes[0]"
                                   : owner == "object" ? "network.objects[1]"
                                                       : owner;
        const std::string value = owner.empty() ? key : holder + "." + key;
        // Compared with nil, not tested for truth, because a field such as `disabled` may rightly
        // be false.
        script += "if " + value + " == nil then print('" + name + "') end\n";
    }
    // A node field that does not exist raises an error instead of giving nil, which fails the run
    // here; other missing names show up in the printed list.
    RunOk(script);
    EXPECT_EQ(printed_, "");
}

TEST_F(ReferencePageTest, ARunOffersNothingBeyondLuaThatThePageDoesNotList) {
    // Lua's own globals that a run may have. A global found neither here nor in `ApiNames()` fails
    // the test, while one listed here but absent from the run does not.
    const std::set<std::string> lua = {"_G", "_VERSION", "assert", "collectgarbage", "error", "getmetatable",
                                       "ipairs", "load", "next", "pairs", "pcall", "rawequal", "rawget", "rawlen",
                                       "rawset", "select", "setmetatable", "tonumber", "tostring", "type", "xpcall",
                                       "warn", "coroutine", "math", "os", "string", "table", "utf8"};
    RunOk("local names = {} for k in pairs(_G) do names[#names + 1] = k end table.sort(names)"
          " print(table.concat(names, ' '))");
    const std::vector<std::string> list = script::ApiNames();
    std::istringstream names(printed_);
    std::string name;
    while (names >> name) {
        EXPECT_TRUE(lua.count(name) || std::find(list.begin(), list.end(), name) != list.end())
            << name << " is offered but not listed";
    }
}

TEST_F(ReferencePageTest, EveryEntryHasAnExampleThatRuns) {
    TempFolder folder;
    const std::string other = folder.File("other.ipl");
    std::string error;
    ASSERT_TRUE(WritePathFileTo(other, document_.Network(), nullptr, folder.Path(), error)) << error;
    for (const auto& [name, example] : PageEntries()) {
        // Checked on its own because an empty script would run to its end without complaint.
        EXPECT_FALSE(example.empty()) << name << " has no example";
        script::ScriptOptions options;
        // Gives examples that read a second network a real file in `arg[1]`, which they are also
        // allowed to open.
        options.args = {other};
        options.readable = {other};
        const script::ScriptResult result = Run(example, options);
        EXPECT_EQ(result.status, script::ScriptStatus::Done) << name << ": " << result.message;
        // Takes back every step the example made, until `Undo` reports none left, so the next
        // example starts from the same network.
        while (document_.Undo()) {
        }
    }
}

}  // namespace
}  // namespace vantrel::test
