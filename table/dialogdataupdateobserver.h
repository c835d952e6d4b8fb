/*
 * The constructor connects to the model, so an observer needs only setCallback to start reporting;
 * changes made before that are not kept or delivered later.
 */
#pragma once
// Hands every line change of a model to a callback.

#include "document/subctx.h"

#include <QObject>

#include <functional>

class SubtitleModelBase;

class DialogDataUpdateObserver : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(int row, const SubCtx::SubtitleDialog& oldDlgData,
                                        const SubCtx::SubtitleDialog& newDlgData)>;

    DialogDataUpdateObserver(SubtitleModelBase* model, QObject* parent = nullptr);

    void setCallback(Callback callback) { m_callback = std::move(callback); }

public slots:
    void onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldDlgData,
                             const SubCtx::SubtitleDialog& newDlgData);

private:
    // Empty until set; an empty callback switches reporting off without disconnecting.
    Callback m_callback;
};
