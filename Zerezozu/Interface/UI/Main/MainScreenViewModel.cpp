#include "Zerezozu/Interface/UI/Main/MainScreenViewModel.h"

MainScreenViewModel::MainScreenViewModel(QObject *parent)
    : QObject(parent) {}

void MainScreenViewModel::setWidth(double width) {
    if (width == m_width) {
        return;
    }
    m_width = width;
    emit layoutChanged();
}

QString MainScreenViewModel::presentationID() const {
    return m_presentedTool ? m_presentedTool->id.toString(QUuid::WithoutBraces).toUpper()
                           : QString();
}

void MainScreenViewModel::present(ToolType tool) {
    const std::optional<ToolPresentation> next = presenting(m_presentedTool, tool);
    if (next == m_presentedTool) {
        return;
    }
    m_presentedTool = next;
    emit presentedToolChanged();
}

void MainScreenViewModel::present(int toolRawValue) {
    if (const std::optional<ToolType> tool = toolTypeFromRawValue(toolRawValue)) {
        present(*tool);
    }
}

void MainScreenViewModel::dismissTool() {
    if (!m_presentedTool) {
        return;
    }
    m_presentedTool.reset();
    emit presentedToolChanged();
}

bool MainScreenViewModel::pendingToolChanged(std::optional<ToolType> tool) {
    if (!tool) {
        return false;
    }
    bringWheelForward();
    present(*tool);
    return true;
}

bool MainScreenViewModel::pendingToolChanged(const QVariant &toolRawValue) {
    if (!toolRawValue.isValid() || toolRawValue.isNull()) {
        return pendingToolChanged(std::optional<ToolType>());
    }
    bool isNumber = false;
    const int raw = toolRawValue.toInt(&isNumber);
    return pendingToolChanged(isNumber ? toolTypeFromRawValue(raw) : std::nullopt);
}
