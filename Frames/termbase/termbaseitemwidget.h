#pragma once
// One row of a page's list of loaded term bases: the base with its terms, where it came from
// (0 a local file, 1 the cloud), the TBX file that holds it and when it last changed. Its close
// button only asks; the page decides.

#include "termbase/tbctx_termbase.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TermBaseItemWidget;
}

class TermBaseItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit TermBaseItemWidget(QWidget* parent = nullptr);
    ~TermBaseItemWidget() override;

    void setCloseButtonVisible(bool visible);
    // 0 shows "Local", 1 "Cloud"; another value keeps the label.
    void setSource(int source);
    int source() const;
    void setTermBase(const TBCtx::TermBase& base);
    // For reading and changing its terms in place.
    TBCtx::TermBase& termBase();
    const TBCtx::TermBase& termBase() const;
    void setPath(const QString& path);
    QString path() const;
    void setLastModifyTime(qint64 ms);
    qint64 lastModifyTime() const;

    // The name without the "<id>_" the TBX copies of cloud bases are named with.
    static QString displayName(const TBCtx::TermBase& base);

signals:
    void tryClose();

private slots:
    void on_closeBtn_clicked();

private:
    std::unique_ptr<Ui::TermBaseItemWidget> ui;
    int m_source = 0;
    TBCtx::TermBase m_termBase;
    QString m_path;
    qint64 m_lastModifyTime = 0;
};
