#pragma once

#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Domain/Services/Login/AlipayService.h"
#include "Zerezozu/Domain/Services/Login/GoogleSignIn.h"
#include "Zerezozu/Domain/Services/Login/PresentationAnchor.h"
#include "Zerezozu/Domain/Services/Login/QQService.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "tests/Support/Eventually.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace SignInTest {

using namespace Platform::ProviderApps;

// The other apps, scripted: each window answers with the next scripted answer (noAnswer when
// the script has run out) and records what it was asked.
class ScriptedProviderApps final : public ConsentPresenter {
public:
    std::deque<ConsentAnswer> consentAnswers;
    std::deque<ShareCardChoice> cardAnswers;
    std::vector<ConsentRequest> consents;
    std::vector<ShareCard> cards;
    std::vector<ChatRequest> chats;

    void presentConsent(const ConsentRequest &request,
                        std::function<void(ConsentAnswer)> answer) override {
        consents.push_back(request);
        ConsentAnswer next;
        if (!consentAnswers.empty()) {
            next = consentAnswers.front();
            consentAnswers.pop_front();
        }
        answer(next);
    }
    void presentShareCard(const ShareCard &card,
                          std::function<void(ShareCardChoice)> answer) override {
        cards.push_back(card);
        ShareCardChoice next = ShareCardChoice::noAnswer;
        if (!cardAnswers.empty()) {
            next = cardAnswers.front();
            cardAnswers.pop_front();
        }
        answer(next);
    }
    void presentChat(const ChatRequest &request, std::function<void()> shown) override {
        chats.push_back(request);
        shown();
    }
};

// The system's side of "another app opens this one": records each URL and, unless told to hold
// them, hands it to `deliver`.
class RecordingAppOpener final : public AppOpener {
public:
    std::vector<QUrl> opened;
    bool hold = false;
    std::function<void(const QUrl &)> deliver;

    void open(const QUrl &url) override {
        opened.push_back(url);
        if (!hold && deliver) {
            deliver(url);
        }
    }
};

// The providers' part of the app's URL chain, in the chain's order.
inline bool offerToProviders(const QUrl &url) {
    for (URLHandler *handler :
         std::initializer_list<URLHandler *>{&WechatService::shared(), &QQService::shared(),
                                             &AlipayService::shared(), &GoogleSignIn::shared()}) {
        if (handler->handle(url)) {
            return true;
        }
    }
    return false;
}

// Installs scripted other apps and a recording opener for as long as it lives; the app has a
// window to present over.
struct StandIns {
    std::shared_ptr<ScriptedProviderApps> apps = std::make_shared<ScriptedProviderApps>();
    std::shared_ptr<RecordingAppOpener> opener = std::make_shared<RecordingAppOpener>();
    ConsentPresenter::Slot::Installation appsInstallation{apps};
    AppOpener::Slot::Installation openerInstallation{opener};

    explicit StandIns(std::function<void(const QUrl &)> deliver = offerToProviders) {
        opener->deliver = std::move(deliver);
        PresentationAnchor::setProvider([] { return true; });
        WechatService::shared().setup();
    }
    ~StandIns() { PresentationAnchor::setProvider(nullptr); }
};

// The end of a task that runs on its own.
template<class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template<class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task) {
    auto outcome = std::make_shared<Outcome<T>>();
    [](QCoro::Task<T> inner, std::shared_ptr<Outcome<T>> into) -> QCoro::Task<void> {
        try {
            into->value = co_await std::move(inner);
        } catch (...) {
            into->error = std::current_exception();
        }
        into->done = true;
    }(std::move(task), outcome);
    return outcome;
}

inline std::shared_ptr<Outcome<bool>> start(QCoro::Task<void> task) {
    auto outcome = std::make_shared<Outcome<bool>>();
    [](QCoro::Task<void> inner, std::shared_ptr<Outcome<bool>> into) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
            into->value = true;
        } catch (...) {
            into->error = std::current_exception();
        }
        into->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// Lets queued work and replies run for a moment, for checks that something does not happen.
inline void settle(int milliseconds = 150) {
    QTest::qWait(milliseconds);
}

} // namespace SignInTest
