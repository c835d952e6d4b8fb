#pragma once
// The table model over one document, as the document and project code reach it. The rows hold the
// lines; the model keeps the rest of the document.

#include "document/subctx.h"

#include <QList>
#include <QStandardItemModel>
#include <QString>

class SubtitleModelBase : public QStandardItemModel
{
    Q_OBJECT

public:
    using QStandardItemModel::QStandardItemModel;

    // Replaces the held document and the rows: one row per line of the primary part, of every
    // part in parts mode.
    virtual void load(const SubCtx::SubtitleData& document) = 0;
    // Removes every row and holds a default document; the mode is the model's.
    virtual void clear(int mode) = 0;
    // A default line when the row holds none.
    virtual SubCtx::SubtitleDialog dialogAt(int row) const = 0;
    virtual void insertDialog(int row, const SubCtx::SubtitleDialog& dialog, bool applyCallBack,
                              const QString& partId) = 0;
    // The held document without its lines.
    virtual SubCtx::SubtitleData documentInfo() const = 0;
    // Replaces the held document; the rows stay.
    virtual void setDocumentInfo(const SubCtx::SubtitleData& document) = 0;
    // The held document with the lines of `rows` (all rows when empty) as its lines.
    virtual void subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const = 0;
    virtual void renumberRows(int fromRow) = 0;
    virtual void setRowNumberBase(int base) = 0;
    virtual bool partsMode() const = 0;
    virtual void setPartsMode(bool on) = 0;

signals:
    void cleared();
    void videoFileChanged(const QString& path);
};
