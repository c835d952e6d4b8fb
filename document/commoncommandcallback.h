#pragma once
// What the document-wide undo commands (and the table commands) need of the page they act on.

#include "document/subctx.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class CommonCommandCallBack
{
public:
    virtual int getCurrentPartIndex() = 0;
    virtual void updatePartRowRange(int partIndex, int rowDelta, bool updateDuration) = 0;
    // False when the part already was the current one.
    virtual bool switchToPart(int partIndex) = 0;
    virtual bool queryOnlineRowState(int row, void* first, void* second) = 0;
    virtual bool fillLastModifyTime(SubCtx::SubtitleDialog& line) = 0;
    virtual void updateTranslateLanguages(int originalLanguage, int translationLanguage) = 0;
    virtual void applyFileStyle(const QString& styleName, const SubCtx::SubtitleStyle& style) = 0;
    virtual void modifyDialog(int row, const SubCtx::SubtitleDialog& line) = 0;
    virtual void updateModified(bool modified) = 0;
    virtual void updateSrtStyle(const QVariantMap& srtMeta) = 0;
    virtual void setPlayerDefaultStyle() = 0;
    virtual QString currentFile() = 0;
    virtual QStringList extraInputArgs() = 0;
    virtual QMap<int, QVariant> videoInfo() = 0;
    virtual bool checkOfflineOnly() = 0;

protected:
    ~CommonCommandCallBack() = default;
};
