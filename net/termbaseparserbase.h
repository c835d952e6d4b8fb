#pragma once
// Reading and writing term-base files (TBX, XLSX, text), one parser per file type. The parsers
// of the three types are made by a factory that the program or a test may replace; without one
// every parser refuses to read or write, so nothing is loaded and no file is overwritten.

#include "net/tbctx_termbase.h"

#include <QString>

#include <functional>
#include <memory>

class TermBaseParserBase {
public:
    enum FileType { Unknown = -1, Tbx = 0, Xlsx = 1, Text = 2 };

    // The XLSX columns (0-based) that hold each field of a term.
    struct ColumnMapping {
        int original = 0;
        int translation = 1;
        int category = 2;
        int remark = 3;
        int reference = 4;
        bool operator==(const ColumnMapping& other) const
        {
            return original == other.original && translation == other.translation
                && category == other.category && remark == other.remark
                && reference == other.reference;
        }
    };

    using Factory = std::function<std::unique_ptr<TermBaseParserBase>(int type)>;

    virtual ~TermBaseParserBase() = default;

    // By the suffix, letter case ignored; Unknown for any other file.
    static int typeOfFile(const QString& path);
    // Never null for the three types; null for Unknown.
    static std::unique_ptr<TermBaseParserBase> create(int type);
    // An empty factory restores the one that refuses.
    static void setFactory(Factory factory);

    // False when the file could not be read; the base is then left without terms.
    virtual bool read(const QString& path, TBCtx::TermBase& base) = 0;
    // False when nothing or not all was written; the file on disk is then unchanged.
    virtual bool write(const TBCtx::TermBase& base, const QString& path) = 0;
    // Only the XLSX parser uses it.
    virtual void setColumnMapping(const ColumnMapping& mapping);
};
