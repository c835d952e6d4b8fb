#pragma once
// A table model over a plain list of lines, for tests of the code that drives a page's model.

#include "table/subtitlemodelbase.h"

// Rows are plain lines; parts mode only flips a flag.
class MemoryModel : public SubtitleModelBase
{
public:
    void load(const SubCtx::SubtitleData& document) override
    {
        m_document = document;
        m_lines = document.primaryPart.dialogs;
        for (const SubCtx::SubtitlePart& part : document.parts)
            if (m_partsMode)
                m_lines += part.dialogs;
        m_document.primaryPart.dialogs.clear();
        setRowCount(m_lines.size());
    }
    void clear(int) override
    {
        m_lines.clear();
        m_document = SubCtx::SubtitleData();
        setRowCount(0);
    }
    SubCtx::SubtitleDialog dialogAt(int row) const override { return m_lines.value(row); }
    void insertDialog(int row, const SubCtx::SubtitleDialog& dialog, bool, const QString&) override
    {
        m_lines.insert(row, dialog);
        setRowCount(m_lines.size());
    }
    SubCtx::SubtitleData documentInfo() const override { return m_document; }
    void setDocumentInfo(const SubCtx::SubtitleData& document) override
    {
        m_document = document;
        m_document.primaryPart.dialogs.clear();
    }
    void subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const override
    {
        document = m_document;
        document.primaryPart.dialogs.clear();
        for (int row = 0; row < m_lines.size(); ++row)
            if (rows.isEmpty() || rows.contains(row))
                document.primaryPart.dialogs << m_lines.at(row);
    }
    void renumberRows(int) override {}
    void setRowNumberBase(int) override {}
    bool partsMode() const override { return m_partsMode; }
    void setPartsMode(bool on) override { m_partsMode = on; }

    QList<SubCtx::SubtitleDialog> m_lines;

private:
    SubCtx::SubtitleData m_document;
    bool m_partsMode = false;
};
