/*
 * Switches the calling thread to a fresh "C" locale, which the destructor frees only after the old
 * one is back; if newlocale fails, both do nothing.
 */
#include <locale.h>

#include "script/c_locale.h"

namespace vantrel::script {

struct CLocaleScope::Saved {
    locale_t c = nullptr;
    locale_t before = nullptr;
};

CLocaleScope::CLocaleScope() : saved_(std::make_unique<Saved>()) {
    saved_->c = newlocale(LC_ALL_MASK, "C", nullptr);
    if (saved_->c) saved_->before = uselocale(saved_->c);
}

CLocaleScope::~CLocaleScope() {
    if (!saved_->c) return;
    uselocale(saved_->before);
    freelocale(saved_->c);
}

}  // namespace vantrel::script
