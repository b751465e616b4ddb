// Hostile scripts: what could reach the machine is not there, and a runaway
// script is stopped by a bound, with the network as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/script/script_fixture.h"

namespace vantrel::test {
namespace {

using script::ScriptStatus;

class SandboxTest : public ScriptFixture {
protected:
    // Runs `text` after an edit of the network: it must end in an error whose
    // message holds `says`, and leave the document untouched.
    void ExpectStopped(const std::string& text, const std::string& says, script::Bounds bounds = {}) {
        auto before = std::make_unique<PathNetwork>(document_.Network());
        script::ScriptOptions options;
        options.bounds = bounds;
        const script::ScriptResult result = Run("network.objects[1].nodes[0].x = 777\n" + text, options);
        EXPECT_EQ(result.status, ScriptStatus::Error) << text;
        EXPECT_NE(result.message.find(says), std::string::npos) << text << "\n" << result.message;
        EXPECT_EQ(std::memcmp(before.get(), &document_.Network(), sizeof(PathNetwork)), 0) << text;
        EXPECT_EQ(observer_.notices, 0) << text;
    }
};

TEST_F(SandboxTest, WhatReachesTheMachineIsNotThere) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"os.execute('touch /tmp/vantrel-pwned')", "attempt to call a nil value (field 'execute')"},
        {"io.popen('ls')", "attempt to index a nil value (global 'io')"},
        {"io.open('/etc/passwd')", "attempt to index a nil value (global 'io')"},
        {"os.remove('/tmp/x')", "attempt to call a nil value (field 'remove')"},
        {"os.getenv('HOME')", "attempt to call a nil value (field 'getenv')"},
        {"package.loadlib('libc.so.6', 'system')", "attempt to index a nil value (global 'package')"},
        {"require('socket')", "attempt to call a nil value (global 'require')"},
        {"dofile('/etc/passwd')", "attempt to call a nil value (global 'dofile')"},
        {"loadfile('/etc/passwd')", "attempt to call a nil value (global 'loadfile')"},
        {"debug.sethook()", "attempt to index a nil value (global 'debug')"},
        {"string.dump(print)", "attempt to call a nil value (field 'dump')"},
        {"load('\\27Lua\\84\\0', 'x', 'b')", "load takes text chunks only"},
        {"assert(load('\\27LuaT\\0\\25\\147\\r\\n\\26\\n'))()", "attempt to load a binary chunk"},
        {"getmetatable(network).__index = nil", "attempt to index a boolean value"},
        // Lua runs finalisers with the count hook off: a looping one would hang the run.
        {"setmetatable({}, {__gc = function() while true do end end}) collectgarbage()", "may not have __gc"},
        {"setmetatable({}, {__gc = false})", "may not have __gc"},
    };
    for (const auto& c : cases) ExpectStopped(c.script, c.says);
}

TEST_F(SandboxTest, OsKeepsOnlyItsClocks) {
    RunOk("local keys = {} for k in pairs(os) do keys[#keys + 1] = k end table.sort(keys) print(table.concat(keys, ' '))"
          " print(type(os.time()), type(os.clock()))");
    EXPECT_EQ(printed_, "clock time\nnumber\tnumber\n");
}

TEST_F(SandboxTest, TextChunksStillLoad) {
    RunOk("print(load('return #network.objects')(), load('return 4', 'c', 't')(), load('return x', 'c', 't', {x = 5})())");
    EXPECT_EQ(printed_, "3\t4\t5\n");
}

TEST_F(SandboxTest, RunawayScriptsAreStoppedByTheirBound) {
    ExpectStopped("local s = 'x' while true do s = s .. s end", "memory bound of 64 MB");
    ExpectStopped("local s = string.rep('x', 1 << 30)", "memory bound of 64 MB");
    ExpectStopped("local t = {} for i = 1, 1e9 do t[i] = {i} end", "memory bound of 64 MB");
    ExpectStopped("while true do end", "instruction budget of 200000000 instructions");
    // Lua's stack grows past the memory bound before its own limit of a million slots.
    ExpectStopped("local function f() return 1 + f() end f()", "memory bound of 64 MB");
    script::Bounds small;
    small.instructions = 50'000;
    ExpectStopped("for i = 1, 1e6 do end", "test.lua:2: the script went past its instruction budget of 50000", small);
    // The questions about the whole network are work outside Lua's loop, counted by the call.
    for (const char* question : {"check()", "islands()", "diff(network)",
                                 "route(network.objects[1].nodes[0], network.objects[1].nodes[3])"}) {
        ExpectStopped(std::string("for i = 1, 10 do ") + question + " end", "instruction budget of 50000", small);
    }
    // Caught by the script itself, a bound still stops it: the next look at the budget raises again.
    ExpectStopped("while true do pcall(function() while true do end end) end", "instruction budget", small);
    ExpectStopped("print(pcall(string.rep, 'x', 1 << 30)) local t = {} for i = 1, 10 do t[i] = i end",
                  "memory bound of 64 MB");
    ExpectStopped("for i = 1, 3 do pcall(function() local s = 'x' while true do s = s .. s end end) end",
                  "memory bound of 64 MB");
}

TEST_F(SandboxTest, GarbageNearTheMemoryBoundIsCollectedAndTheRunGoesOn) {
    // Each string is a third of the bound and garbage at the next turn: Lua
    // collects when an allocation is refused and asks again, and is granted.
    RunOk("local n = 0 for i = 1, 20 do local s = string.rep('x', 20 << 20) n = n + #s end print(n)");
    EXPECT_EQ(printed_, std::to_string(20LL * (20 << 20)) + "\n");
}

TEST_F(SandboxTest, PatternBombsAreStoppedByTheBudget) {
    // Lua's matcher runs in C, out of the count hook's reach: each of these
    // would run for hours (the subject's length to the power of the a*'s).
    script::Bounds small;
    small.instructions = 1'000'000;
    const std::string subject = "local s = string.rep('a', 5000) local p = string.rep('a*', 12) .. 'b'\n";
    for (const char* call : {"s:find(p)", "string.match(s, p)", "for m in s:gmatch(p) do end", "s:gsub(p, 'x')",
                             "s:find(string.rep('.-', 12) .. 'b')"}) {
        ExpectStopped(subject + call, "test.lua:3: the script went past its instruction budget of 1000000", small);
    }
    // Caught, the bomb stops the script all the same.
    ExpectStopped(subject + "while true do pcall(string.find, s, p) end", "instruction budget", small);
}

TEST_F(SandboxTest, PatternsMatchAsLuasOwnDo) {
    // The bounded matcher is Lua's: captures, positions, anchors, classes,
    // balances, frontiers, replacements by string, table and function.
    RunOk("print(('key = value'):match('^(%w+)%s*=%s*(%w+)$'))"
          " print(('hello world'):find('o w'), ('hello world'):find('o', 6), ('a.b'):find('.', 1, true))"
          " print(('x(a(b)c)y'):match('%b()'), ('THE (quick) fox'):find('%f[%a]%a+%f[%A]', 5))"
          " print(('abc'):gsub('%w', '%0%0'), ('$n is $m'):gsub('%$(%w+)', {n = 'one', m = 2}))"
          " print(('abc'):gsub('()(%w)', function(at, c) return c:upper() .. at end))"
          " local words = {} for w in ('one two  three'):gmatch('%a+') do words[#words + 1] = w end"
          " print(table.concat(words, ','), ('aaa'):gsub('a-', '-'), string.match('  x', '()x'))");
    EXPECT_EQ(printed_,
              "key\tvalue\n"
              "5\t8\t2\t2\n"
              "(a(b)c)\t6\t10\n"
              "aabbcc\tone is 2\t2\n"
              "A1B2C3\t3\n"
              "one,two,three\t-a-a-a-\t3\n");
    // Its errors are Lua's too.
    const script::ScriptResult result = Run("print(('x'):find('%'))");
    EXPECT_EQ(result.status, ScriptStatus::Error);
    EXPECT_NE(result.message.find("malformed pattern"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace vantrel::test
