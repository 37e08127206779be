/*
 * Gives each splash ad event its name as text; a value outside the enumerators also yields
 * "error".
 */
#include "Zerezozu/Services/Ad/AdService.h"

std::string_view caseName(SplashAdEvent event) {
    switch (event) {
    case SplashAdEvent::willShow:
        return "willShow";
    case SplashAdEvent::didShow:
        return "didShow";
    case SplashAdEvent::didClose:
        return "didClose";
    case SplashAdEvent::skipped:
        return "skipped";
    case SplashAdEvent::error:
        return "error";
    }
    return "error";
}
