#pragma once
// The program's side of the renderer plug-ins: what the exported CSRI functions share with the
// renderer registry.

#include "ass/csri.h"

#include <mutex>

namespace CsriLoader {

// Guards the renderer list, the instance table, the logging state and the registry. Recursive,
// because the registry calls the exported functions while holding it.
std::recursive_mutex& mutex();

// Whether the renderer handle is in the renderer list now (false after a release).
bool isListed(csri_rend* renderer);

} // namespace CsriLoader
