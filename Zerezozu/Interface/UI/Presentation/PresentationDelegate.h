#pragma once

#include <QObject>

class PresentedScreen;

// Rules the interactive dismissal of a presented sheet (a swipe down, a tap beside it). A screen
// holds its delegate weakly; without one, every such attempt dismisses the sheet.
class PresentationDelegate : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~PresentationDelegate() override;

    // Asked when the user tries to dismiss `screen`; false keeps it on screen.
    virtual bool presentationShouldDismiss(PresentedScreen *screen);
    // Told after an attempt that presentationShouldDismiss() refused.
    virtual void presentationDidAttemptToDismiss(PresentedScreen *screen);
};
