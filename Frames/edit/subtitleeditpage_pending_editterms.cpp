// Temporary stand-ins for the cloud task's synchronisation; deleted when it lands.

#include "Frames/edit/subtitleeditpage.h"

bool SubtitleEditPage::syncProjectToServer(std::function<void()> /*successCallback*/)
{
    return false;
}
