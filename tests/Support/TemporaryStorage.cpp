/*
 * Sets the variables in the constructor bodies, where the folder member already exists and its
 * path can be read.
 */
#include "tests/Support/TemporaryStorage.h"

TemporaryHome::TemporaryHome() {
    m_environment.set("WHEELWISE_HOME", m_folder.path().string());
}

TemporaryStorage::TemporaryStorage() {
    m_environment.set("WHEELWISE_HOME", homeFolder().string());
    m_environment.set("WHEELWISE_APP_GROUP", appGroupFolder().string());
    m_environment.set("WHEELWISE_CLOUD", cloudFolder().string());
}
