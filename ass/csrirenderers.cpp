#include "ass/csrirenderers.h"

#include "ass/csriloader.h"

csri_rend* CsriRenderers::renderer(int which)
{
    static csri_rend* chosen[2] = {};
    std::lock_guard<std::recursive_mutex> lock(CsriLoader::mutex());
    csri_rend*& slot = chosen[which == 0 ? 0 : 1];
    if (CsriLoader::isListed(slot))
        return slot;
    // The first load goes through the lazy one, so a later csri_renderer_default does not load
    // the folder a second time; after a release that load is spent and csri_init loads again.
    if (!CsriLoader::isListed(chosen[0]))
        chosen[0] = csri_renderer_default();
    if (!CsriLoader::isListed(chosen[0]))
        chosen[0] = csri_init(0);
    if (which != 0)
        chosen[1] = csri_init(1);
    return slot;
}
