#pragma once
// Plain-text term bases: an original line and its translation line per entry, entries apart by
// one or more empty lines. The file names no languages; the caller sets them.

#include "termbase/termbaseparserbase.h"

class TextTermBaseParser : public TermBaseParserBase {
public:
    bool read(const QString& path, TBCtx::TermBase& base) override;
    void write(const TBCtx::TermBase& base, const QString& path) override;
};
