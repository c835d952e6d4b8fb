#pragma once
// The characters of a document with synthetic voices of the service. The full list edits them,
// auditions their voices and counts their lines; the chooser picks one of them by name.

#include "Frames/dubbing/dubspeakerinfo.h"
#include "Frames/voices/voicecharacterlistdialog.h"

#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QStringList>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRegularExpressionValidator;
class QTableWidgetItem;
class QTextEdit;
class QTimer;

namespace Ui {
class VoiceActorListDialog;
}

class VoiceActorListDialog : public VoiceCharacterListDialog {
    Q_OBJECT
public:
    using DubInfoMap = QMap<int, QList<DubSpeakerInfo>>;
    // Longest wait for the service's answer to a push of the characters.
    static constexpr int kServerWaitLimitMs = 30000;

    // The chooser of one character of `document`.
    VoiceActorListDialog(const SubCtx::SubtitleData& document, QWidget* parent,
                         const QString& title);
    // The full list, empty until loadVoiceCharacters.
    explicit VoiceActorListDialog(QWidget* parent);
    ~VoiceActorListDialog() override;

    void setDubInfoMap(const DubInfoMap* dubInfo);
    void loadVoiceCharacters(qint64 taskId);
    bool saveVoiceCharacters() override;
    SubCtx::VoiceCharacter selectedVoiceCharacter() const override;
    SubCtx::SubtitleVoiceCharacters voiceCharacters() const override;
    void checkVoiceCharacter(const QString& name);
    void setEditButtonsEnabled(bool enabled);
    QStringList referencedNames() const { return m_referencedNames; }
    bool isChooser() const { return m_selectMode == 1; }

public slots:
    void applyDubInfo(int lang, QList<DubSpeakerInfo> tree);
    void onConfirmVoiceActors();
    void onStatistical();
    void auditonComple(int retCode, QString errStr, QString filepath, int duration);
    void on_newButton_clicked();
    void on_deleteButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_saveButton_clicked();
    void on_closeButton_clicked();

signals:
    void requestDubInfo(int lang);
    void vcStatisticsChanged(SubCtx::VoiceCharacter character, int count);
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);
    void playSound(SubCtx::SubtitleDialog dlg);

private:
    // A dialect tree asked for: by a language change of one row, or for every row of a
    // language while the list is filled.
    struct TreeRequest {
        int lang = -1;
        bool filling = false;
        QPersistentModelIndex row; // the changed row, when not filling
    };

    void setUpTable(int columns);
    void buildEditPanel();
    void addCharacterRow(const SubCtx::VoiceCharacter& character, int count);
    void addNumberCell(int row, int column, double value);
    void addStatisticsCell(int row, int count);
    void fillLanguageCombo(QComboBox* combo, int position);
    void fillDialectCombo(int row, const QList<DubSpeakerInfo>& tree);
    void resolveRowVoice(int row, const QList<DubSpeakerInfo>& tree);
    void fillRows();
    void removeAllRows();
    void clearEditPanel();
    bool validateRow(int row);
    bool validateRates(int row);
    void collectVoiceCharacters();
    SubCtx::VoiceCharacter storedCharacterOfRow(int row) const;
    bool pushCharacters();
    bool charactersChanged() const;

    void onLanguageChanged(QComboBox* combo);
    void onDialectChanged(QComboBox* combo);
    void onVoiceRowChanged(int index);
    void onStyleRowChanged(int index);
    void onSelectionChanged();
    void onItemChanged(QTableWidgetItem* item);
    void onStatisticsChanged(const SubCtx::VoiceCharacter& character, int count);
    void startAudition();

    int selectedRow() const;
    int rowOfWidget(QWidget* widget, int column) const;
    QComboBox* languageCombo(int row) const;
    QComboBox* dialectCombo(int row) const;
    QLineEdit* numberEdit(int row, int column) const;
    QPushButton* playButton(int row) const;
    int languageIdOfRow(int row) const;
    QList<DubSpeakerInfo> treeOf(int lang) const;
    QList<DubSpeakerInfo> voicesOfRow(int row) const;
    void fillVoiceList(const QList<DubSpeakerInfo>& voices, const QString& current);
    void fillStyleList(const QList<DubSpeakerInfo>& styles, const QString& current);
    void setAuditionButtonsEnabled(bool enabled);

    Ui::VoiceActorListDialog* ui;
    int m_selectMode = 0;
    SubCtx::SubtitleVoiceCharacters m_characters;
    SubCtx::SubtitleVoiceCharacters m_loadedCharacters;
    QTimer* m_statisticsTimer = nullptr;
    QStringList m_referencedNames;
    bool m_changed = false;
    qint64 m_taskId = -1;
    SubCtx::SubtitleDialog m_auditionLine;
    const DubInfoMap* m_dubInfo = nullptr;
    DubInfoMap m_receivedTrees;
    QList<TreeRequest> m_treeRequests;
    QRegularExpressionValidator* m_rateValidator = nullptr;

    QFrame* m_panel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_actorEdit = nullptr;
    QTextEdit* m_auditionEdit = nullptr;
    QListWidget* m_voiceList = nullptr;
    QListWidget* m_styleList = nullptr;
    QPushButton* m_auditionButton = nullptr;
};
