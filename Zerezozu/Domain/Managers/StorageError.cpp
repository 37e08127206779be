/*
 * Maps the error code to a string literal, so what() allocates nothing.
 */
#include "Zerezozu/Domain/Managers/StorageError.h"

const char *StorageError::what() const noexcept {
    switch (m_code) {
    case Code::notInitialized:
        return "StorageError.notInitialized";
    }
    return "StorageError";
}
