#include "Zerezozu/Interface/UI/Presentation/PresentationDelegate.h"

PresentationDelegate::~PresentationDelegate() = default;

bool PresentationDelegate::presentationShouldDismiss(PresentedScreen *) {
    return true;
}

void PresentationDelegate::presentationDidAttemptToDismiss(PresentedScreen *) {}
