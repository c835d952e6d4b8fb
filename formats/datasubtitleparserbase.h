#pragma once
// The common ground of the binary subtitle formats. Their dialogs make the parser themselves;
// the factory of the text formats never does.

#include "document/subctx.h"
#include "core/translationproperty.h"

#include <QByteArray>

class DataSubtitleParserBase
{
public:
    explicit DataSubtitleParserBase(int format) : m_format(format) {}
    virtual ~DataSubtitleParserBase() = default;

    virtual bool read(const QByteArray& bytes, SubCtx::SubtitleData& document) = 0;
    // `option` belongs to the format; the export dialog passes 0.
    virtual void write(const SubCtx::SubtitleData& document, QByteArray& out, int option) = 0;

    int format() const { return m_format; }
    void setTranslationProperty(const TranslationProperty& property) { m_translationProperty = property; }

protected:
    int m_format;
    TranslationProperty m_translationProperty;

private:
    DataSubtitleParserBase(const DataSubtitleParserBase&) = delete;
    DataSubtitleParserBase& operator=(const DataSubtitleParserBase&) = delete;
};
