/*
 * Keeps one process-wide pointer to the current provider, without owning it.
 */
#include "platform/AdsProvider.h"

namespace {
AdsProvider* g_current = nullptr;
}  // namespace

AdsProvider* AdsProvider::Current() { return g_current; }
void AdsProvider::SetCurrent(AdsProvider* provider) { g_current = provider; }
