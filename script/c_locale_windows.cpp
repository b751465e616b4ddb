/*
 * Gives the thread its own locale before setting "C", so other threads keep theirs, and undoes
 * both in reverse order; the old name is copied because a later setlocale may overwrite it.
 */
#include <clocale>
#include <locale.h>
#include <string>

#include "script/c_locale.h"

namespace vantrel::script {

struct CLocaleScope::Saved {
    int perThread = 0;
    std::string before;
};

CLocaleScope::CLocaleScope() : saved_(std::make_unique<Saved>()) {
    saved_->perThread = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* before = std::setlocale(LC_ALL, nullptr);
    saved_->before = before ? before : "C";
    std::setlocale(LC_ALL, "C");
}

CLocaleScope::~CLocaleScope() {
    std::setlocale(LC_ALL, saved_->before.c_str());
    _configthreadlocale(saved_->perThread);
}

}  // namespace vantrel::script
