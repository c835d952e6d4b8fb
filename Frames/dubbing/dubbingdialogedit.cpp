#include "Frames/dubbing/dubbingdialogedit.h"

#include "Frames/dubbing/dubbingitemwidget.h"

namespace {

bool sameDub(const SubCtx::DubData& a, const SubCtx::DubData& b)
{
    return a.lang == b.lang && a.langCode == b.langCode && a.voiceCode == b.voiceCode
        && a.voiceId == b.voiceId && a.styleCode == b.styleCode && a.speed == b.speed
        && a.volume == b.volume && a.pitch == b.pitch && a.similarity == b.similarity
        && a.stability == b.stability && a.status == b.status && a.text == b.text;
}

} // namespace

DubbingDialogEdit::DubbingDialogEdit(SubtitleModelBase*, int dubMode, const QString&,
                                     QWidget* parent)
    : QDialog(parent)
    , m_dubMode(dubMode)
    , m_itemWidget(new DubbingItemWidget(this))
{
    setWindowTitle(tr("Edit subtitle"));
}

void DubbingDialogEdit::setDialog(const SubCtx::SubtitleDialog& line)
{
    m_line = line;
}

bool DubbingDialogEdit::dubSettingsChanged(const SubCtx::SubtitleDialog& old) const
{
    if (m_dubMode == 1)
        return !sameDub(old.cloneTrans, m_line.cloneTrans) || !sameDub(old.cloneOrigin, m_line.cloneOrigin);
    return !sameDub(old.dubTrans, m_line.dubTrans) || !sameDub(old.dubOrigin, m_line.dubOrigin);
}

bool DubbingDialogEdit::contentChanged(const SubCtx::SubtitleDialog& old) const
{
    return old != m_line || old.dictIds != m_line.dictIds || old.character != m_line.character;
}

void DubbingDialogEdit::onDubDialogComplete(int retCode, QString, QString, int)
{
    m_lastAuditionResult = retCode;
}

void DubbingDialogEdit::onDubDictionariesChanged(QSet<qint64>) {}
