<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="tab_wheel">
        <source>Wheel</source>
        <translation>Wheel</translation>
    </message>
    <message id="tab_finger">
        <source>Finger</source>
        <translation>Finger</translation>
    </message>
    <message id="tab_number">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="tab_coin">
        <source>Coin</source>
        <translation>Coin</translation>
    </message>
    <message id="import_user_data_n_duplicated_wheels" numerus="yes">
        <source>%1 wheel(s) already exist</source>
        <translation>
            <numerusform>%1 wheel already exists</numerusform>
            <numerusform>%1 wheels already exist</numerusform>
        </translation>
    </message>
    <message id="zerezozu_option_count" numerus="yes">
        <source>%1 option(s)</source>
        <translation>
            <numerusform>%1 option</numerusform>
            <numerusform>%1 options</numerusform>
        </translation>
    </message>
    <message id="zerezozu_import_option_successfully" numerus="yes">
        <source>Imported %1 option(s)</source>
        <translation>
            <numerusform>Imported %1 option</numerusform>
            <numerusform>Imported %1 options</numerusform>
        </translation>
    </message>
    <message id="zerezozu_option_removed_duplicated" numerus="yes">
        <source>Removed %1 duplicate option(s)</source>
        <translation>
            <numerusform>Removed %1 duplicate option</numerusform>
            <numerusform>Removed %1 duplicate options</numerusform>
        </translation>
    </message>
    <message id="zerezozu_editor_import_placeholder">
        <source>Paste or type options, separated by %1</source>
        <translation>Paste or type options, separated by %1</translation>
    </message>
    <message id="wheel_gallery_save_count" numerus="yes">
        <source>%1 save(s)</source>
        <translation>
            <numerusform>%1 save</numerusform>
            <numerusform>%1 saves</numerusform>
        </translation>
    </message>
    <message id="touch_tip_tap_mode" numerus="yes">
        <source>Tap the screen to add players one by one instead of holding fingers on it, up to %1
</source>
        <translation>
            <numerusform>Tap the screen to add players one by one instead of holding fingers on it, up to %1 player.</numerusform>
            <numerusform>Tap the screen to add players one by one instead of holding fingers on it, up to %1 players.</numerusform>
        </translation>
    </message>
    <message id="touch_enable_tap_mode" numerus="yes">
        <source>The screen can follow at most %1 fingers at once. Turn on tap mode in the options to add
</source>
        <translation>
            <numerusform>The screen can follow at most %1 finger at once. Turn on tap mode in the options to add players by tapping.</numerusform>
            <numerusform>The screen can follow at most %1 fingers at once. Turn on tap mode in the options to add players by tapping.</numerusform>
        </translation>
    </message>
    <message id="login_agree_terms_and_privacy">
        <source>I have read and agree to the %1 and the %2</source>
        <translation>I have read and agree to the %1 and the %2</translation>
    </message>
    <message id="login_agree_terms_and_privacy_tip">
        <source>Please read and agree to the %1 and the %2 before you sign in.</source>
        <translation>Please read and agree to the %1 and the %2 before you sign in.</translation>
    </message>
    <message id="sync_status_last_synced_at">
        <source>Last synced %1</source>
        <translation>Last synced %1</translation>
    </message>
    <message id="sync_status_failed_with_error">
        <source>Sync failed: %1</source>
        <translation>Sync failed: %1</translation>
    </message>
    <message id="error_unauthorized">
        <source>Your sign-in has expired. Please sign in again.</source>
        <translation>Your sign-in has expired. Please sign in again.</translation>
    </message>
    <message id="error_content_violation">
        <source>The content does not meet our community guidelines</source>
        <translation>The content does not meet our community guidelines</translation>
    </message>
    <message id="error_auth_already_bound">
        <source>This sign-in method is already linked to another account.</source>
        <translation>This sign-in method is already linked to another account.</translation>
    </message>
    <message id="error_auth_cannot_unbound_last">
        <source>You cannot unlink your only sign-in method.</source>
        <translation>You cannot unlink your only sign-in method.</translation>
    </message>
    <message id="error_app_update_required">
        <source>Please update Wheelwise to the latest version to continue.</source>
        <translation>Please update Wheelwise to the latest version to continue.</translation>
    </message>
    <message id="error_general">
        <source>Something went wrong. Please try again later.</source>
        <translation>Something went wrong. Please try again later.</translation>
    </message>
    <message id="error_title">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="common_ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="common_name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="common_date_created">
        <source>Date Created</source>
        <translation>Date Created</translation>
    </message>
    <message id="common_date_modified">
        <source>Date Modified</source>
        <translation>Date Modified</translation>
    </message>
    <message id="common_recently_used">
        <source>Recently Used</source>
        <translation>Recently Used</translation>
    </message>
    <message id="common_manual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="tag_all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="settings_appearance_dark_mode">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="settings_appearance_normal_mode">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="settings_appearance_follow_system">
        <source>Follow System</source>
        <translation>Follow System</translation>
    </message>
    <message id="zerezozu_default_option_1">
        <source>Pizza</source>
        <translation>Pizza</translation>
    </message>
    <message id="zerezozu_default_option_2">
        <source>Sushi</source>
        <translation>Sushi</translation>
    </message>
    <message id="zerezozu_default_option_3">
        <source>Burger</source>
        <translation>Burger</translation>
    </message>
    <message id="zerezozu_default_option_4">
        <source>Salad</source>
        <translation>Salad</translation>
    </message>
    <message id="zerezozu_default_option_5">
        <source>Noodles</source>
        <translation>Noodles</translation>
    </message>
    <message id="zerezozu_default_option_6">
        <source>Tacos</source>
        <translation>Tacos</translation>
    </message>
    <message id="zerezozu_default_icon">
        <source>🍔</source>
        <translation>🍔</translation>
    </message>
    <message id="zerezozu_default_question">
        <source>What's for lunch?</source>
        <translation>What's for lunch?</translation>
    </message>
    <message id="notification_wheel_reminder_title_1">
        <source>Still deciding?</source>
        <translation>Still deciding?</translation>
    </message>
    <message id="notification_wheel_reminder_body_1">
        <source>Your wheels are waiting. Give one a spin.</source>
        <translation>Your wheels are waiting. Give one a spin.</translation>
    </message>
    <message id="notification_wheel_reminder_title_2">
        <source>Can't make up your mind?</source>
        <translation>Can't make up your mind?</translation>
    </message>
    <message id="notification_wheel_reminder_body_2">
        <source>Let the wheel choose for you.</source>
        <translation>Let the wheel choose for you.</translation>
    </message>
    <message id="notification_wheel_reminder_title_3">
        <source>Miss the wheel?</source>
        <translation>Miss the wheel?</translation>
    </message>
    <message id="notification_wheel_reminder_body_3">
        <source>It has been a while. Come back and spin.</source>
        <translation>It has been a while. Come back and spin.</translation>
    </message>
    <message id="notification_wheel_reminder_title_4">
        <source>Decision time</source>
        <translation>Decision time</translation>
    </message>
    <message id="notification_wheel_reminder_body_4">
        <source>Spin a wheel and let chance pick.</source>
        <translation>Spin a wheel and let chance pick.</translation>
    </message>
    <message id="notification_wheel_reminder_title_5">
        <source>Feeling lucky?</source>
        <translation>Feeling lucky?</translation>
    </message>
    <message id="notification_wheel_reminder_body_5">
        <source>One spin is all it takes.</source>
        <translation>One spin is all it takes.</translation>
    </message>
    <message id="notification_wheel_reminder_title_6">
        <source>Need a little help choosing?</source>
        <translation>Need a little help choosing?</translation>
    </message>
    <message id="notification_wheel_reminder_body_6">
        <source>Your next decision is one spin away.</source>
        <translation>Your next decision is one spin away.</translation>
    </message>
    <message id="coin_heads">
        <source>Heads</source>
        <translation>Heads</translation>
    </message>
    <message id="coin_tails">
        <source>Tails</source>
        <translation>Tails</translation>
    </message>
    <message id="wheel_options_hide_weights">
        <source>Hide weights</source>
        <translation>Hide weights</translation>
    </message>
    <message id="wheel_options_hide_weights_tip">
        <source>Give every option a slice of the same size. The weights still decide the result.</source>
        <translation>Give every option a slice of the same size. The weights still decide the result.</translation>
    </message>
</context>
</TS>
