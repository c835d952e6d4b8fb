/*
 * Registers the player's value types and two lists of them by name, so that queued connections can
 * copy them as signal arguments.
 */
#include "player/mpvtypes.h"

void Mpv::registerMetaTypes()
{
    qRegisterMetaType<Mpv::FileInfo>("Mpv::FileInfo");
    qRegisterMetaType<Mpv::Track>("Mpv::Track");
    qRegisterMetaType<Mpv::Chapter>("Mpv::Chapter");
    qRegisterMetaType<Mpv::AudioParams>("Mpv::AudioParams");
    qRegisterMetaType<Mpv::VideoParams>("Mpv::VideoParams");
    qRegisterMetaType<Mpv::PlayState>("Mpv::PlayState");
    qRegisterMetaType<QList<Mpv::Track>>("QList<Mpv::Track>");
    qRegisterMetaType<QList<Mpv::Chapter>>("QList<Mpv::Chapter>");
}
