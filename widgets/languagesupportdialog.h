#pragma once
// The languages, and for the speech features their accents, that one cloud feature supports,
// under a search box. A guide link's "View all" opens it; every opening builds its lists anew
// in the current interface language.

#include "core/guidesublinktype.h"

#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVector>

class QStandardItemModel;

namespace Ui {
class LanguageSupportDialog;
}

class LanguageSupportDialog : public QDialog {
    Q_OBJECT
public:
    // A language with its accents, as display texts.
    using AccentList = QVector<QPair<QString, QStringList>>;

    explicit LanguageSupportDialog(GuideSubLinkType linkType, QWidget* parent = nullptr);
    ~LanguageSupportDialog() override;

    GuideSubLinkType linkType() const;

private slots:
    void on_searchButton_clicked();

private:
    bool usesAccentLayout() const;
    const QStringList& namesOfLinkType() const;
    void setUpTable();
    void refreshTable();
    void layOutAccents(const AccentList& pairs);
    void layOutNames(const QStringList& names);
    void widenLanguageColumns();
    void showWholeSearchHint();

    Ui::LanguageSupportDialog* ui;
    GuideSubLinkType m_linkType;
    QStandardItemModel* m_model;
    AccentList m_speechRecognition;
    QStringList m_translationNames;
    QStringList m_screenTextNames;
    QStringList m_translationTargetNames;
    QStringList m_timeProofreadNames;
    AccentList m_dubbing;
};
