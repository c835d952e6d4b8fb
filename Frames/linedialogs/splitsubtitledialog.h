#pragma once
// Shows the texts of one line for the user to break with line feeds; each piece becomes a text
// record. The opener times the pieces and replaces the line.

#include "document/subctx.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QStackedWidget;
class SidebarEdit;

class SplitSubtitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit SplitSubtitleDialog(QWidget* parent = nullptr);

    void setDialog(const SubCtx::SubExtData& text);
    // Valid once the dialog was accepted, and then never empty.
    QList<SubCtx::SubExtData> resultDialogs() const;
    // Trimmed, non-empty parts between line feeds, in order.
    static QStringList splitText(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    enum Mode { OriginalOnly = 0, TranslationOnly = 1, BothTexts = 2 };

    void buildForm();
    QList<SubCtx::SubExtData> bothTextPieces() const;
    QList<SubCtx::SubExtData> singleTextPieces() const;

    QStackedWidget* m_editStack;
    SidebarEdit* m_translationEdit;
    SidebarEdit* m_originalEdit;
    SidebarEdit* m_lonelyEdit;
    QCheckBox* m_enterSplitCheck;
    SubCtx::SubExtData m_text;
    int m_mode = OriginalOnly;
    QList<SubCtx::SubExtData> m_results;
};
