<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="tab_wheel">
        <source>Wheel</source>
        <translation>转盘</translation>
    </message>
    <message id="tab_finger">
        <source>Finger</source>
        <translation>手指</translation>
    </message>
    <message id="tab_number">
        <source>Number</source>
        <translation>数字</translation>
    </message>
    <message id="tab_coin">
        <source>Coin</source>
        <translation>硬币</translation>
    </message>
    <message id="import_user_data_n_duplicated_wheels" numerus="yes">
        <source>%1 wheel(s) already exist</source>
        <translation>
            <numerusform>有 %1 个转盘已存在</numerusform>
        </translation>
    </message>
    <message id="zerezozu_option_count" numerus="yes">
        <source>%1 option(s)</source>
        <translation>
            <numerusform>%1 个选项</numerusform>
        </translation>
    </message>
    <message id="zerezozu_import_option_successfully" numerus="yes">
        <source>Imported %1 option(s)</source>
        <translation>
            <numerusform>已导入 %1 个选项</numerusform>
        </translation>
    </message>
    <message id="zerezozu_option_removed_duplicated" numerus="yes">
        <source>Removed %1 duplicate option(s)</source>
        <translation>
            <numerusform>已移除 %1 个重复选项</numerusform>
        </translation>
    </message>
    <message id="zerezozu_editor_import_placeholder">
        <source>Paste or type options, separated by %1</source>
        <translation>粘贴或输入选项，用%1分隔</translation>
    </message>
    <message id="wheel_gallery_save_count" numerus="yes">
        <source>%1 save(s)</source>
        <translation>
            <numerusform>%1 次保存</numerusform>
        </translation>
    </message>
    <message id="touch_tip_tap_mode" numerus="yes">
        <source>Tap the screen to add players one by one instead of holding fingers on it, up to %1
</source>
        <translation>
            <numerusform>轻点屏幕逐个添加玩家，无需一直按住，最多 %1 人。</numerusform>
        </translation>
    </message>
    <message id="touch_enable_tap_mode" numerus="yes">
        <source>The screen can follow at most %1 fingers at once. Turn on tap mode in the options to add
</source>
        <translation>
            <numerusform>屏幕最多同时识别 %1 根手指。可在选项中开启点击模式，轻点添加玩家。</numerusform>
        </translation>
    </message>
    <message id="login_agree_terms_and_privacy">
        <source>I have read and agree to the %1 and the %2</source>
        <translation>我已阅读并同意%1和%2</translation>
    </message>
    <message id="login_agree_terms_and_privacy_tip">
        <source>Please read and agree to the %1 and the %2 before you sign in.</source>
        <translation>登录前请阅读并同意%1和%2。</translation>
    </message>
    <message id="sync_status_last_synced_at">
        <source>Last synced %1</source>
        <translation>上次同步：%1</translation>
    </message>
    <message id="sync_status_failed_with_error">
        <source>Sync failed: %1</source>
        <translation>同步失败：%1</translation>
    </message>
    <message id="error_unauthorized">
        <source>Your sign-in has expired. Please sign in again.</source>
        <translation>登录已过期，请重新登录。</translation>
    </message>
    <message id="error_content_violation">
        <source>The content does not meet our community guidelines</source>
        <translation>内容不符合社区规范</translation>
    </message>
    <message id="error_auth_already_bound">
        <source>This sign-in method is already linked to another account.</source>
        <translation>该登录方式已绑定其他账号。</translation>
    </message>
    <message id="error_auth_cannot_unbound_last">
        <source>You cannot unlink your only sign-in method.</source>
        <translation>无法解绑唯一的登录方式。</translation>
    </message>
    <message id="error_app_update_required">
        <source>Please update Wheelwise to the latest version to continue.</source>
        <translation>请将 Wheelwise 更新到最新版本后继续。</translation>
    </message>
    <message id="error_general">
        <source>Something went wrong. Please try again later.</source>
        <translation>出了点问题，请稍后再试。</translation>
    </message>
    <message id="error_title">
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message id="common_ok">
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message id="common_name">
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message id="common_date_created">
        <source>Date Created</source>
        <translation>创建日期</translation>
    </message>
    <message id="common_date_modified">
        <source>Date Modified</source>
        <translation>修改日期</translation>
    </message>
    <message id="common_recently_used">
        <source>Recently Used</source>
        <translation>最近使用</translation>
    </message>
    <message id="common_manual">
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message id="tag_all">
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message id="settings_appearance_dark_mode">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="settings_appearance_normal_mode">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="settings_appearance_follow_system">
        <source>Follow System</source>
        <translation>跟随系统</translation>
    </message>
    <message id="zerezozu_default_option_1">
        <source>Pizza</source>
        <translation>披萨</translation>
    </message>
    <message id="zerezozu_default_option_2">
        <source>Sushi</source>
        <translation>寿司</translation>
    </message>
    <message id="zerezozu_default_option_3">
        <source>Burger</source>
        <translation>汉堡</translation>
    </message>
    <message id="zerezozu_default_option_4">
        <source>Salad</source>
        <translation>沙拉</translation>
    </message>
    <message id="zerezozu_default_option_5">
        <source>Noodles</source>
        <translation>面条</translation>
    </message>
    <message id="zerezozu_default_option_6">
        <source>Tacos</source>
        <translation>塔可</translation>
    </message>
    <message id="zerezozu_default_icon">
        <source>🍔</source>
        <translation>🍔</translation>
    </message>
    <message id="zerezozu_default_question">
        <source>What's for lunch?</source>
        <translation>午饭吃什么？</translation>
    </message>
    <message id="notification_wheel_reminder_title_1">
        <source>Still deciding?</source>
        <translation>还在纠结吗？</translation>
    </message>
    <message id="notification_wheel_reminder_body_1">
        <source>Your wheels are waiting. Give one a spin.</source>
        <translation>你的转盘在等你，来转一下吧。</translation>
    </message>
    <message id="notification_wheel_reminder_title_2">
        <source>Can't make up your mind?</source>
        <translation>拿不定主意？</translation>
    </message>
    <message id="notification_wheel_reminder_body_2">
        <source>Let the wheel choose for you.</source>
        <translation>让转盘替你决定。</translation>
    </message>
    <message id="notification_wheel_reminder_title_3">
        <source>Miss the wheel?</source>
        <translation>想念转盘了吗？</translation>
    </message>
    <message id="notification_wheel_reminder_body_3">
        <source>It has been a while. Come back and spin.</source>
        <translation>好久不见，回来转一转吧。</translation>
    </message>
    <message id="notification_wheel_reminder_title_4">
        <source>Decision time</source>
        <translation>做决定的时候到了</translation>
    </message>
    <message id="notification_wheel_reminder_body_4">
        <source>Spin a wheel and let chance pick.</source>
        <translation>转动转盘，让运气来选。</translation>
    </message>
    <message id="notification_wheel_reminder_title_5">
        <source>Feeling lucky?</source>
        <translation>今天手气如何？</translation>
    </message>
    <message id="notification_wheel_reminder_body_5">
        <source>One spin is all it takes.</source>
        <translation>只需转一下。</translation>
    </message>
    <message id="notification_wheel_reminder_title_6">
        <source>Need a little help choosing?</source>
        <translation>需要帮你选一选吗？</translation>
    </message>
    <message id="notification_wheel_reminder_body_6">
        <source>Your next decision is one spin away.</source>
        <translation>下一个决定，只差一转。</translation>
    </message>
    <message id="coin_heads">
        <source>Heads</source>
        <translation>正面</translation>
    </message>
    <message id="coin_tails">
        <source>Tails</source>
        <translation>反面</translation>
    </message>
    <message id="wheel_options_hide_weights">
        <source>Hide weights</source>
        <translation>隐藏权重</translation>
    </message>
    <message id="wheel_options_hide_weights_tip">
        <source>Give every option a slice of the same size. The weights still decide the result.</source>
        <translation>每个选项的扇区一样大，结果仍按权重决定。</translation>
    </message>
</context>
</TS>
