#pragma once
// The process-wide choice of renderers. Each plug-in folder is loaded once, not at every
// construction of a renderer thread, so the renderer list does not grow with every measurement.

#include "ass/csri.h"

class CsriRenderers
{
public:
    // 0 the libass folder, anything else the VSFilterMod folder. The libass folder is always
    // loaded first, so a missing VSFilterMod plug-in gives the libass renderer. After a release
    // of the renderer list the folders are loaded again. Null when no renderer was found.
    static csri_rend* renderer(int which);
};
