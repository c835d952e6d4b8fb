#pragma once
// One row of the edit page's list of loaded term bases: the base with its terms, where it came
// from (0 a local file, 1 the cloud), the file that holds it and when it last changed. The full
// row with its icons comes with the term-base screens; this one shows the name and the source.

#include "net/tbctx_termbase.h"

#include <QString>
#include <QWidget>

class QLabel;

class TermBaseItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit TermBaseItemWidget(QWidget* parent = nullptr);

    void setSource(int source);
    int source() const;
    void setTermBase(const TBCtx::TermBase& base);
    const TBCtx::TermBase& termBase() const;
    // For changing its terms in place.
    TBCtx::TermBase& termBase();
    void setFilePath(const QString& path);
    QString filePath() const;
    void setLastModifyTime(qint64 ms);
    qint64 lastModifyTime() const;

private:
    void updateTexts();

    QLabel* m_nameLabel = nullptr;
    QLabel* m_sourceLabel = nullptr;
    int m_source = 0;
    TBCtx::TermBase m_base;
    QString m_path;
    qint64 m_lastModifyTime = 0;
};
