#pragma once
// The edit page the benchmarks measure: the settings initialised once per process, a host that
// records every box instead of showing it, and the lines loaded straight into the table.

#include "../tests/support/editpagetesthost.h"

inline void initSettingsOnce()
{
    static const bool done = [] {
        GlobalSettings::instance()->init();
        return true;
    }();
    (void)done;
}

struct BenchPage {
    explicit BenchPage(const QList<SubCtx::SubtitleDialog>& lines)
    {
        initSettingsOnce();
        page.setHost(&host);
        loadLines(page, lines);
    }
    EditPageTestHost host;
    SubtitleEditPage page;
};
