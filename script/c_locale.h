// Numbers in scripts read and print the same under every locale: while a
// scope lives, the C library's locale of the calling thread is "C" (Lua
// formats and reads numbers through it), and then it is put back. Only the
// calling thread changes; one form per platform.
#pragma once

#include <memory>

namespace vantrel::script {

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace vantrel::script
