#pragma once
// Reading and writing term base files (TBX, XLSX, text), one parser per file type. Reading
// never changes the file. A write either replaces the file whole or leaves it as it was, and
// `lastWriteOk` tells which.

#include "termbase/tbctx_termbase.h"

#include <QString>

#include <functional>
#include <memory>

class TermBaseParserBase {
public:
    enum FileType { Tbx = 0, Xlsx = 1, Text = 2 };

    using Factory = std::function<std::unique_ptr<TermBaseParserBase>(int type)>;

    virtual ~TermBaseParserBase() = default;

    // By the suffix, letter case ignored: .tbx, .xlsx, and text for any other name.
    static int typeOfFile(const QString& path);
    // Null for a type that is none of the three.
    static std::unique_ptr<TermBaseParserBase> create(int type);
    // Lets a test make the parsers; an empty factory restores the real ones.
    static void setFactory(Factory factory);

    // Adds the file's terms to the base; false for a file that is no term base of its type (a
    // TBX file without a body, a workbook that does not open, a text without a term), with a
    // note saying why where there is more to say.
    virtual bool read(const QString& path, TBCtx::TermBase& base) = 0;
    // Replaces the file with all terms of the base.
    virtual void write(const TBCtx::TermBase& base, const QString& path) = 0;
    // Whether the last `write` reached the disk; false before any.
    bool lastWriteOk() const { return m_lastWriteOk; }
    // What the user should hear of the last read or write beyond its outcome (why a file was
    // refused, what a write had to change); empty when there is nothing to say.
    QString lastNote() const { return m_lastNote; }
    // The message followed, on a line of its own, by the parser's last note when it has one.
    static QString withNote(const QString& message, const TermBaseParserBase* parser);

protected:
    void setLastWriteOk(bool ok) { m_lastWriteOk = ok; }
    void setLastNote(const QString& note) { m_lastNote = note; }

private:
    bool m_lastWriteOk = false;
    QString m_lastNote;
};
