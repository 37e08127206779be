#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class PublicZerezozuDetailViewModel;

// Sample decisions for the moderator's components, with no server behind them.
namespace AdminSamples {

// Rows of a moderator's list, one for each thing a row can show.
QVariantList rows();

// A detail screen in the state `variant` names: "loading" (the reply never comes), "failed"
// (the server refuses), or a decision "pending", "published", "featured", "blocked",
// "rejected" or "shared".
std::unique_ptr<PublicZerezozuDetailViewModel> detail(const QString &variant);

} // namespace AdminSamples
