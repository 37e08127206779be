#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EditorShareItem.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ShareSheet;
class PreferenceStore;
class PresentationHost;
class PresentedScreen;
class RegionResolver;
class ZerezozuEditorViewModel;
class ZerezozuEditorViewState;
class ZerezozuSaving;
class ZerezozuStore;

// The one way into the decision editor. A screen that edits or creates decisions keeps one
// sheet and asks it to present the editor over the window:
//
//     ZerezozuEditorSheet { id: editorSheet }
//     ... editorSheet.presentEditing(zerezozu.id)      // edit a stored decision
//     ... editorSheet.presentNew()                     // a new, empty decision
//     ... editorSheet.presentJson(templateJson)        // a new decision from a template
//
// or from C++: sheet.present(decision) / sheet.present(std::nullopt).
//
// Each presentation edits a private copy of the decision with a view model of its own; the
// store (as ZerezozuSaving) receives the decision only when the user saves. The sheet cannot
// be swiped away while the decision has unsaved changes, a search is presented or typed, or
// bulk entry is shown; cancel then asks whether to discard. Main thread only.
class ZerezozuEditorSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Default: the app container's stores.
    Q_PROPERTY(
        ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY storesChanged)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   storesChanged)
    // The window to present in; default: the first presentation host of the app.
    Q_PROPERTY(PresentationHost *host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY presentedChanged)
    // The id of the decision being edited; empty while nothing is presented.
    Q_PROPERTY(QString editingZerezozuId READ editingZerezozuId NOTIFY presentedChanged)

public:
    explicit ZerezozuEditorSheet(QObject *parent = nullptr);
    ~ZerezozuEditorSheet() override;

    // Presents the editor for a copy of `zerezozu`; none edits a new, empty decision. False
    // (nothing shown) when an editor of this sheet is up already or there is no window.
    bool present(const std::optional<ZerezozuCore::Zerezozu> &zerezozu);
    // The stored decision with this id; false when the store has none.
    Q_INVOKABLE bool presentEditing(const QString &zerezozuId);
    Q_INVOKABLE bool presentNew();
    // A decision given as its JSON (a template, a decision from elsewhere); false when the
    // text does not read as one.
    Q_INVOKABLE bool presentJson(const QString &zerezozuJson);
    // Closes the editor without saving, whatever its state (the app going elsewhere).
    Q_INVOKABLE void dismiss();

    ZerezozuStore *zerezozuStore() const;
    void setZerezozuStore(ZerezozuStore *store);
    PreferenceStore *preferenceStore() const;
    void setPreferenceStore(PreferenceStore *store);
    PresentationHost *host() const;
    void setHost(PresentationHost *host);
    // Where saves go instead of the store (tests).
    void setZerezozuSaving(ZerezozuSaving *saving) { m_saving = saving; }
    // Whose region the editor's help links follow; none: the process's shared resolver. Must
    // outlive the editors presented after it is set.
    void setRegionResolver(RegionResolver *resolver) { m_regionResolver = resolver; }
    // Called with the item of the editor's share button; without one the share sheet shares it.
    void setShareHandler(std::function<void(const EditorShareItem &)> handler) {
        m_shareHandler = std::move(handler);
    }

    bool isPresented() const;
    QString editingZerezozuId() const;
    // The presented editor's view model and screen state; none while nothing is presented.
    ZerezozuEditorViewModel *viewModel() const;
    ZerezozuEditorViewState *viewState() const;
    PresentedScreen *screen() const;

    // Whether a swipe may close the presented editor now (true while nothing is presented).
    bool canDismissInteractively() const;

signals:
    void storesChanged();
    void hostChanged();
    void presentedChanged();
    // The editor closed; `saved` tells whether the user saved.
    void dismissed(bool saved);
    // The editor's share button made an item (see setShareHandler()).
    void shareRequested(const QString &zerezozuId);

private:
    void onScreenReleasing();

    QPointer<ZerezozuStore> m_store;
    QPointer<PreferenceStore> m_preferenceStore;
    QPointer<PresentationHost> m_host;
    ZerezozuSaving *m_saving = nullptr;
    RegionResolver *m_regionResolver = nullptr;
    std::function<void(const EditorShareItem &)> m_shareHandler;
    // Shares the editor's item when no handler is set.
    QPointer<ShareSheet> m_shareSheet;
    // Rules the presented screen's swipe-down; asks canDismissInteractively().
    std::unique_ptr<PresentationDelegate> m_dismissalVeto;

    // Of the current presentation; both go with its screen.
    QPointer<PresentedScreen> m_screen;
    QPointer<ZerezozuEditorViewModel> m_viewModel;
    QPointer<ZerezozuEditorViewState> m_viewState;
    bool m_saved = false;
};
