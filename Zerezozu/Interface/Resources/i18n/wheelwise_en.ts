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
    <message id="app_name">
        <source>Wheelwise</source>
        <translation>Wheelwise</translation>
    </message>
    <message id="import_user_data_action_skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="import_user_data_action_keep_both">
        <source>Keep Both</source>
        <translation>Keep Both</translation>
    </message>
    <message id="import_user_data_action_replace">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="import_user_data_successfully">
        <source>Imported successfully</source>
        <translation>Imported successfully</translation>
    </message>
    <message id="backup_details">
        <source>Backup Details</source>
        <translation>Backup Details</translation>
    </message>
    <message id="backup_file_name">
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message id="backup_created_at">
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message id="backup_file_size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="backup_file_size_zero">
        <source>Zero kB</source>
        <translation>Zero kB</translation>
    </message>
    <message id="backup_file_size_one_byte">
        <source>1 byte</source>
        <translation>1 byte</translation>
    </message>
    <message id="backup_file_size_bytes">
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message id="backup_wheels">
        <source>Wheels</source>
        <translation>Wheels</translation>
    </message>
    <message id="backup_tags">
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message id="backup_import_from_backup">
        <source>Restore from Backup</source>
        <translation>Restore from Backup</translation>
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
        <source>Tap the screen to add players one by one instead of holding fingers on it, with no limit on players (holding, the screen follows at most %1 fingers).</source>
        <translation>
            <numerusform>Tap the screen to add players one by one instead of holding fingers on it, with no limit on players (holding, the screen follows at most %1 finger).</numerusform>
            <numerusform>Tap the screen to add players one by one instead of holding fingers on it, with no limit on players (holding, the screen follows at most %1 fingers).</numerusform>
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
    <message id="settings_link_not_opened">
        <source>This link cannot be opened on this computer.</source>
        <translation>This link cannot be opened on this computer.</translation>
    </message>
    <message id="touch_guide_welcome">
        <source>Everyone puts a finger on the screen and holds it there.</source>
        <translation>Everyone puts a finger on the screen and holds it there.</translation>
    </message>
    <message id="touch_guide_step_1">
        <source>Keep your fingers still while the countdown runs.</source>
        <translation>Keep your fingers still while the countdown runs.</translation>
    </message>
    <message id="touch_guide_step_2">
        <source>The roll picks the winners; lift your finger to leave.</source>
        <translation>The roll picks the winners; lift your finger to leave.</translation>
    </message>
    <message id="touch_tap_mode_tip">
        <source>Tap the screen to add players, then press Start.</source>
        <translation>Tap the screen to add players, then press Start.</translation>
    </message>
    <message id="touch_too_many_players">
        <source>Too many players</source>
        <translation>Too many players</translation>
    </message>
    <message id="touch_start">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="touch_winners">
        <source>Winners</source>
        <translation>Winners</translation>
    </message>
    <message id="touch_tip_winners">
        <source>How many fingers win each roll. At least one finger always loses.</source>
        <translation>How many fingers win each roll. At least one finger always loses.</translation>
    </message>
    <message id="settings_tap_mode">
        <source>Tap mode</source>
        <translation>Tap mode</translation>
    </message>
    <message id="option_animation_duration">
        <source>Animation duration</source>
        <translation>Animation duration</translation>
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
    <message id="network_error_cannot_connect">
        <source>Could not connect to the server.</source>
        <translation>Could not connect to the server.</translation>
    </message>
    <message id="network_error_timed_out">
        <source>The request timed out.</source>
        <translation>The request timed out.</translation>
    </message>
    <message id="network_error_secure_connection_failed">
        <source>A secure connection to the server cannot be made.</source>
        <translation>A secure connection to the server cannot be made.</translation>
    </message>
    <message id="network_error_cancelled">
        <source>The request was cancelled.</source>
        <translation>The request was cancelled.</translation>
    </message>
    <message id="network_error_other">
        <source>The network connection failed.</source>
        <translation>The network connection failed.</translation>
    </message>
    <message id="error_general">
        <source>Something went wrong. Please try again later.</source>
        <translation>Something went wrong. Please try again later.</translation>
    </message>
    <message id="error_title">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="store_unreadable_title">
        <source>Your decisions could not be read</source>
        <translation>Your decisions could not be read</translation>
    </message>
    <message id="store_unreadable_message">
        <source>The list starts empty. The file that holds your decisions is kept unchanged: before anything new is saved, it is renamed to
%1</source>
        <translation>The list starts empty. The file that holds your decisions is kept unchanged: before anything new is saved, it is renamed to
%1</translation>
    </message>
    <message id="store_too_large_message">
        <source>The list starts empty. The file that holds your decisions is too large to read, and is left unchanged at
%1</source>
        <translation>The list starts empty. The file that holds your decisions is too large to read, and is left unchanged at
%1</translation>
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
    <message id="common_auto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="common_on">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="common_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="common_close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="common_update">
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message id="zerezozu_question_required">
        <source>Please enter a question</source>
        <translation>Please enter a question</translation>
    </message>
    <message id="zerezozu_2options_required">
        <source>Please add at least 2 options</source>
        <translation>Please add at least 2 options</translation>
    </message>
    <message id="zerezozu_option_no_duplicated">
        <source>No duplicated options</source>
        <translation>No duplicated options</translation>
    </message>
    <message id="ai_generation_nothing_to_propose">
        <source>No suggestions for this name yet. Try another name or add a few options first.</source>
        <translation>No suggestions for this name yet. Try another name or add a few options first.</translation>
    </message>
    <message id="ai_generation_unavailable">
        <source>Suggestions are not available right now.</source>
        <translation>Suggestions are not available right now.</translation>
    </message>
    <message id="ai_generation_failed_generic">
        <source>The operation couldn't be completed.</source>
        <translation>The operation couldn't be completed.</translation>
    </message>
    <message id="ai_generation_cancelled_text">
        <source>The suggestion was cancelled.</source>
        <translation>The suggestion was cancelled.</translation>
    </message>
    <message id="library_title">
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message id="library_create">
        <source>Create a Blank Decision</source>
        <translation>Create a Blank Decision</translation>
    </message>
    <message id="template_category_food">
        <source>Food &amp; Drink</source>
        <translation>Food &amp; Drink</translation>
    </message>
    <message id="template_category_fun">
        <source>Fun &amp; Games</source>
        <translation>Fun &amp; Games</translation>
    </message>
    <message id="template_category_daily">
        <source>Daily Life</source>
        <translation>Daily Life</translation>
    </message>
    <message id="template_category_travel">
        <source>Travel</source>
        <translation>Travel</translation>
    </message>
    <message id="template_category_party">
        <source>Party</source>
        <translation>Party</translation>
    </message>
    <message id="template_category_study">
        <source>Study</source>
        <translation>Study</translation>
    </message>
    <message id="emoji_group_smileys_emotion">
        <source>Smileys &amp; Emotion</source>
        <translation>Smileys &amp; Emotion</translation>
    </message>
    <message id="emoji_group_people_body">
        <source>People &amp; Body</source>
        <translation>People &amp; Body</translation>
    </message>
    <message id="emoji_group_animals_nature">
        <source>Animals &amp; Nature</source>
        <translation>Animals &amp; Nature</translation>
    </message>
    <message id="emoji_group_food_drink">
        <source>Food &amp; Drink</source>
        <translation>Food &amp; Drink</translation>
    </message>
    <message id="emoji_group_travel_places">
        <source>Travel &amp; Places</source>
        <translation>Travel &amp; Places</translation>
    </message>
    <message id="emoji_group_activities">
        <source>Activities</source>
        <translation>Activities</translation>
    </message>
    <message id="emoji_group_objects">
        <source>Objects</source>
        <translation>Objects</translation>
    </message>
    <message id="emoji_group_symbols">
        <source>Symbols</source>
        <translation>Symbols</translation>
    </message>
    <message id="emoji_group_flags">
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message id="zerezozu_editor_delimiter_newline">
        <source>New line</source>
        <translation>New line</translation>
    </message>
    <message id="zerezozu_editor_delimiter_comma">
        <source>Comma</source>
        <translation>Comma</translation>
    </message>
    <message id="zerezozu_editor_delimiter_tab">
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message id="zerezozu_editor_delimiter_semicolon">
        <source>Semicolon</source>
        <translation>Semicolon</translation>
    </message>
    <message id="zerezozu_editor_delimiter_space">
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message id="common_item_delimiter">
        <source>, </source>
        <translation>, </translation>
    </message>
    <message id="zerezozu_import_note">
        <source>One option per line</source>
        <translation>One option per line</translation>
    </message>
    <message id="zerezozu_options">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="common_cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="common_back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="zerezozu_editor_wheel_settings">
        <source>Wheel settings</source>
        <translation>Wheel settings</translation>
    </message>
    <message id="wheel_options_allow_repeats">
        <source>Allow repeats</source>
        <translation>Allow repeats</translation>
    </message>
    <message id="zerezozu_editor_override_settings_tip">
        <source>These settings apply to this wheel only. Automatic follows the global settings.</source>
        <translation>These settings apply to this wheel only. Automatic follows the global settings.</translation>
    </message>
    <message id="zerezozu_import_option">
        <source>Add options in bulk</source>
        <translation>Add options in bulk</translation>
    </message>
    <message id="common_add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="zerezozu_editor_delimiter">
        <source>Delimiter</source>
        <translation>Delimiter</translation>
    </message>
    <message id="common_delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="zerezozu_option">
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message id="zerezozu_option_weight">
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message id="zerezozu_editor_emoji_search">
        <source>Search emoji</source>
        <translation>Search emoji</translation>
    </message>
    <message id="common_save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="zerezozu_option_search_no_results">
        <source>No Results</source>
        <translation>No Results</translation>
    </message>
    <message id="zerezozu_add_option">
        <source>Add option</source>
        <translation>Add option</translation>
    </message>
    <message id="common_others">
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message id="tag_title">
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message id="zerezozu_weight_tip">
        <source>Weights set how likely each option is; leave empty for 1</source>
        <translation>Weights set how likely each option is; leave empty for 1</translation>
    </message>
    <message id="common_help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="common_unsaved_changes_alert">
        <source>You have unsaved changes</source>
        <translation>You have unsaved changes</translation>
    </message>
    <message id="common_discard_changes">
        <source>Discard Changes</source>
        <translation>Discard Changes</translation>
    </message>
    <message id="common_continue_editing">
        <source>Continue Editing</source>
        <translation>Continue Editing</translation>
    </message>
    <message id="zerezozu_fill_empty_weights">
        <source>Fill empty weights</source>
        <translation>Fill empty weights</translation>
    </message>
    <message id="zerezozu_question">
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message id="zerezozu_editor_generate">
        <source>Suggest options</source>
        <translation>Suggest options</translation>
    </message>
    <message id="common_next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="zerezozu_option_search">
        <source>Search options</source>
        <translation>Search options</translation>
    </message>
    <message id="common_share">
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message id="common_revert">
        <source>Revert</source>
        <translation>Revert</translation>
    </message>
    <message id="common_keep">
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message id="zerezozu_option_remove_duplicated">
        <source>Remove duplicates</source>
        <translation>Remove duplicates</translation>
    </message>
    <message id="zerezozu_option_shuffle">
        <source>Shuffle</source>
        <translation>Shuffle</translation>
    </message>
    <message id="zerezozu_option_sort">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="zerezozu_duplicated">
        <source>Duplicated</source>
        <translation>Duplicated</translation>
    </message>
    <message id="common_delete_confirm">
        <source>Are you sure you want to delete it?</source>
        <translation>Are you sure you want to delete it?</translation>
    </message>
    <message id="common_edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="common_more">
        <source>More</source>
        <translation>More</translation>
    </message>
    <message id="tag_add">
        <source>Add Tag</source>
        <translation>Add Tag</translation>
    </message>
    <message id="tag_name">
        <source>Tag Name</source>
        <translation>Tag Name</translation>
    </message>
    <message id="zerezozu_duplicate">
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message id="zerezozu_search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="zerezozu_title">
        <source>Decisions</source>
        <translation>Decisions</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="wheel_gallery_title">
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message id="zerezozu_no_content">
        <source>No decisions yet</source>
        <translation>No decisions yet</translation>
    </message>
    <message id="zerezozu_no_content_contains_this_tag">
        <source>No decision has this tag</source>
        <translation>No decision has this tag</translation>
    </message>
    <message id="zerezozu_use_demo_wheel">
        <source>Try the Sample Wheel</source>
        <translation>Try the Sample Wheel</translation>
    </message>
    <message id="common_search_no_results">
        <source>No Results for “%1”</source>
        <translation>No Results for “%1”</translation>
    </message>
    <message id="login_region_cn">
        <source>China</source>
        <translation>China</translation>
    </message>
    <message id="login_region_global">
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message id="onboarding_wheel_title">
        <source>Spin the Wheel</source>
        <translation>Spin the Wheel</translation>
    </message>
    <message id="onboarding_wheel_desc">
        <source>Put your choices on a wheel and let it decide for you.</source>
        <translation>Put your choices on a wheel and let it decide for you.</translation>
    </message>
    <message id="onboarding_coin_title">
        <source>Flip a Coin</source>
        <translation>Flip a Coin</translation>
    </message>
    <message id="onboarding_coin_desc">
        <source>Heads or tails? Flip a coin to settle it.</source>
        <translation>Heads or tails? Flip a coin to settle it.</translation>
    </message>
    <message id="onboarding_number_title">
        <source>Pick a Number</source>
        <translation>Pick a Number</translation>
    </message>
    <message id="onboarding_number_desc">
        <source>Draw a random number from any range you like.</source>
        <translation>Draw a random number from any range you like.</translation>
    </message>
    <message id="onboarding_touch_title">
        <source>Finger Roulette</source>
        <translation>Finger Roulette</translation>
    </message>
    <message id="onboarding_touch_desc">
        <source>Everyone puts a finger on the screen, and one is chosen.</source>
        <translation>Everyone puts a finger on the screen, and one is chosen.</translation>
    </message>
    <message id="purchase_continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="common_skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="common_tools">
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message id="settings_speak_result">
        <source>Speak result</source>
        <translation>Speak result</translation>
    </message>
    <message id="common_copied_to_pasteboard">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="zerezozu_shuffle_alert">
        <source>Shuffle the options?</source>
        <translation>Shuffle the options?</translation>
    </message>
    <message id="zerezozu_reset_wheel_alert">
        <source>Reset the wheel and enable every option?</source>
        <translation>Reset the wheel and enable every option?</translation>
    </message>
    <message id="zerezozu_shuffle">
        <source>Shuffle</source>
        <translation>Shuffle</translation>
    </message>
    <message id="zerezozu_reset_wheel">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="common_history">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="zerezozu_share">
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message id="settings_theme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="wheel_theme_section_themes">
        <source>Themes</source>
        <translation>Themes</translation>
    </message>
    <message id="wheel_theme_section_color_palettes">
        <source>Colour palettes</source>
        <translation>Colour palettes</translation>
    </message>
    <message id="wheel_options_overridden_by_zerezozu_tip">
        <source>This decision sets its own value.</source>
        <translation>This decision sets its own value.</translation>
    </message>
    <message id="wheel_options_allow_repeats_tip">
        <source>When off, a drawn option is switched off until the wheel is reset.</source>
        <translation>When off, a drawn option is switched off until the wheel is reset.</translation>
    </message>
    <message id="wheel_options_repeat_options">
        <source>Repeat options</source>
        <translation>Repeat options</translation>
    </message>
    <message id="wheel_options_repeat_options_tip">
        <source>Short option lists are repeated to fill the wheel.</source>
        <translation>Short option lists are repeated to fill the wheel.</translation>
    </message>
    <message id="settings_spin_duration">
        <source>Spin duration</source>
        <translation>Spin duration</translation>
    </message>
    <message id="wheel_options_reset_wheel_requires_confirmation">
        <source>Confirm before reset</source>
        <translation>Confirm before reset</translation>
    </message>
    <message id="history_empty">
        <source>No history yet</source>
        <translation>No history yet</translation>
    </message>
    <message id="history_clear">
        <source>Clear history</source>
        <translation>Clear history</translation>
    </message>
    <message id="history_clear_confirm">
        <source>Clear all results of this list?</source>
        <translation>Clear all results of this list?</translation>
    </message>
    <message id="ad_consent_title">
        <source>Your privacy matters</source>
        <translation>Your privacy matters</translation>
    </message>
    <message id="ad_consent_message">
        <source>Wheelwise and its ad partners would like to use data from this device to choose and measure ads. You can say no; the app works the same either way.</source>
        <translation>Wheelwise and its ad partners would like to use data from this device to choose and measure ads. You can say no; the app works the same either way.</translation>
    </message>
    <message id="ad_consent_accept">
        <source>Consent</source>
        <translation>Consent</translation>
    </message>
    <message id="ad_consent_decline">
        <source>Do not consent</source>
        <translation>Do not consent</translation>
    </message>
    <message id="tracking_request_title">
        <source>Allow Wheelwise to track your activity across other companies' apps and websites?</source>
        <translation>Allow Wheelwise to track your activity across other companies' apps and websites?</translation>
    </message>
    <message id="tracking_request_message">
        <source>Your data is used to show you more relevant ads.</source>
        <translation>Your data is used to show you more relevant ads.</translation>
    </message>
    <message id="tracking_request_allow">
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message id="tracking_request_ask_not_to_track">
        <source>Ask App Not to Track</source>
        <translation>Ask App Not to Track</translation>
    </message>
    <message id="number_generate">
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message id="number_copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="coin_flip">
        <source>Flip</source>
        <translation>Flip</translation>
    </message>
    <message id="coin_reset_counter">
        <source>Reset counter</source>
        <translation>Reset counter</translation>
    </message>
    <message id="coin_confirm_reset">
        <source>Reset the head and tail counts?</source>
        <translation>Reset the head and tail counts?</translation>
    </message>
    <message id="Classic">
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message id="Ancient Square">
        <source>Ancient Square</source>
        <translation>Ancient Square</translation>
    </message>
    <message id="Roman">
        <source>Roman</source>
        <translation>Roman</translation>
    </message>
    <message id="Voyage">
        <source>Voyage</source>
        <translation>Voyage</translation>
    </message>
    <message id="Silver Legacy">
        <source>Silver Legacy</source>
        <translation>Silver Legacy</translation>
    </message>
    <message id="Spade">
        <source>Spade</source>
        <translation>Spade</translation>
    </message>
    <message id="number_range">
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message id="number_count">
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message id="number_repeat">
        <source>Allow repeats</source>
        <translation>Allow repeats</translation>
    </message>
    <message id="settings_sort_numbers">
        <source>Sort numbers</source>
        <translation>Sort numbers</translation>
    </message>
    <message id="common_sign_in">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="login_wechat">
        <source>Sign in with WeChat</source>
        <translation>Sign in with WeChat</translation>
    </message>
    <message id="login_alipay">
        <source>Sign in with Alipay</source>
        <translation>Sign in with Alipay</translation>
    </message>
    <message id="login_google">
        <source>Sign in with Google</source>
        <translation>Sign in with Google</translation>
    </message>
    <message id="login_apple">
        <source>Sign in with Apple</source>
        <translation>Sign in with Apple</translation>
    </message>
    <message id="settings_terms">
        <source>Terms of Use</source>
        <translation>Terms of Use</translation>
    </message>
    <message id="settings_privacy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="login_agree">
        <source>Agree</source>
        <translation>Agree</translation>
    </message>
    <message id="login_region">
        <source>Service Region</source>
        <translation>Service Region</translation>
    </message>
    <message id="social_wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
    <message id="social_alipay">
        <source>Alipay</source>
        <translation>Alipay</translation>
    </message>
    <message id="account_connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="account_connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="account_disconnect_warning">
        <source>Disconnect this sign-in method?</source>
        <translation>Disconnect this sign-in method?</translation>
    </message>
    <message id="account_disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="account_sign_out">
        <source>Sign Out</source>
        <translation>Sign Out</translation>
    </message>
    <message id="account_sign_out_tip">
        <source>Sign out of this account?</source>
        <translation>Sign out of this account?</translation>
    </message>
    <message id="account_delete">
        <source>Delete Account</source>
        <translation>Delete Account</translation>
    </message>
    <message id="settings_account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="account_user_id">
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message id="common_copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="account_user_id_copied">
        <source>User ID copied</source>
        <translation>User ID copied</translation>
    </message>
    <message id="account_delete_warning">
        <source>Deleting your account removes your sign-in methods and the decisions you shared from our servers. Decisions on this device stay.</source>
        <translation>Deleting your account removes your sign-in methods and the decisions you shared from our servers. Decisions on this device stay.</translation>
    </message>
    <message id="account_delete_tip">
        <source>Your account and everything you shared will be deleted. This cannot be undone.</source>
        <translation>Your account and everything you shared will be deleted. This cannot be undone.</translation>
    </message>
    <message id="account_deleted">
        <source>Your account has been deleted</source>
        <translation>Your account has been deleted</translation>
    </message>
    <message id="share_slogan">
        <source>Let the wheel decide</source>
        <translation>Let the wheel decide</translation>
    </message>
    <message id="admin_moderation_reject_low_quality">
        <source>Low quality</source>
        <translation>Low quality</translation>
    </message>
    <message id="admin_moderation_reject_unclear_topic">
        <source>Unclear topic</source>
        <translation>Unclear topic</translation>
    </message>
    <message id="admin_moderation_reject_invalid_options">
        <source>Invalid options</source>
        <translation>Invalid options</translation>
    </message>
    <message id="admin_moderation_reject_misleading_metadata">
        <source>Misleading name, icon or description</source>
        <translation>Misleading name, icon or description</translation>
    </message>
    <message id="admin_moderation_reject_duplicate_content">
        <source>Duplicate content</source>
        <translation>Duplicate content</translation>
    </message>
    <message id="admin_moderation_reject_unsuitable_for_gallery">
        <source>Unsuitable for the gallery</source>
        <translation>Unsuitable for the gallery</translation>
    </message>
    <message id="admin_moderation_reject_excessive_promotion">
        <source>Excessive promotion</source>
        <translation>Excessive promotion</translation>
    </message>
    <message id="admin_moderation_reject_other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="admin_moderation_block_illegal_or_prohibited">
        <source>Illegal or prohibited content</source>
        <translation>Illegal or prohibited content</translation>
    </message>
    <message id="admin_moderation_block_sexual_content">
        <source>Sexual content</source>
        <translation>Sexual content</translation>
    </message>
    <message id="admin_moderation_block_violence_or_dangerous">
        <source>Violence or dangerous acts</source>
        <translation>Violence or dangerous acts</translation>
    </message>
    <message id="admin_moderation_block_hate_or_harassment">
        <source>Hate or harassment</source>
        <translation>Hate or harassment</translation>
    </message>
    <message id="admin_moderation_block_fraud_or_gambling">
        <source>Fraud or gambling</source>
        <translation>Fraud or gambling</translation>
    </message>
    <message id="admin_moderation_block_spam_or_malicious_promotion">
        <source>Spam or malicious promotion</source>
        <translation>Spam or malicious promotion</translation>
    </message>
    <message id="admin_moderation_block_privacy_violation">
        <source>Privacy violation</source>
        <translation>Privacy violation</translation>
    </message>
    <message id="admin_moderation_block_infringement_or_impersonation">
        <source>Infringement or impersonation</source>
        <translation>Infringement or impersonation</translation>
    </message>
    <message id="admin_moderation_block_child_safety">
        <source>Child safety</source>
        <translation>Child safety</translation>
    </message>
    <message id="admin_moderation_block_other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="zerezozu_share_plaintext_activity">
        <source>Copy as Text</source>
        <translation>Copy as Text</translation>
    </message>
    <message id="zerezozu_share_link">
        <source>Copy Link</source>
        <translation>Copy Link</translation>
    </message>
    <message id="wheel_gallery_submitted_for_review">
        <source>Submitted to the gallery for review</source>
        <translation>Submitted to the gallery for review</translation>
    </message>
    <message id="share_sheet_copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="share_sheet_save_file">
        <source>Save to File…</source>
        <translation>Save to File…</translation>
    </message>
    <message id="share_sheet_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="share_sheet_mail">
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message id="share_sheet_save_invalid">
        <source>Choose an existing folder and a file name without "/".</source>
        <translation>Choose an existing folder and a file name without "/".</translation>
    </message>
    <message id="share_sheet_save_exists">
        <source>A file of that name is already there.</source>
        <translation>A file of that name is already there.</translation>
    </message>
    <message id="share_sheet_save_failed">
        <source>The file could not be saved there.</source>
        <translation>The file could not be saved there.</translation>
    </message>
    <message id="share_sheet_save_folder">
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message id="share_sheet_save_name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="common_share_to">
        <source>Share to</source>
        <translation>Share to</translation>
    </message>
    <message id="wheel_gallery_submit_option">
        <source>Submit to the gallery</source>
        <translation>Submit to the gallery</translation>
    </message>
    <message id="wheel_gallery_submit_for_review_message">
        <source>Your wheel will appear in the public gallery after review.</source>
        <translation>Your wheel will appear in the public gallery after review.</translation>
    </message>
    <message id="social_wechat_moments">
        <source>Moments</source>
        <translation>Moments</translation>
    </message>
    <message id="Qzone">
        <source>Qzone</source>
        <translation>Qzone</translation>
    </message>
    <message id="Messages">
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message id="wheel_gallery_tab_featured">
        <source>Featured</source>
        <translation>Featured</translation>
    </message>
    <message id="wheel_gallery_tab_popular">
        <source>Popular</source>
        <translation>Popular</translation>
    </message>
    <message id="wheel_gallery_tab_latest">
        <source>Latest</source>
        <translation>Latest</translation>
    </message>
    <message id="wheel_gallery_saved">
        <source>Saved to your decisions</source>
        <translation>Saved to your decisions</translation>
    </message>
    <message id="zerezozu_preview_save_wheel">
        <source>Save a Copy</source>
        <translation>Save a Copy</translation>
    </message>
    <message id="settings_general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="settings_language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="settings_language_from_system">
        <source>Wheelwise uses the language of your system (the LANG setting of your session). Choose another language in your system's settings and start the app again.</source>
        <translation>Wheelwise uses the language of your system (the LANG setting of your session). Choose another language in your system's settings and start the app again.</translation>
    </message>
    <message id="settings_sound">
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message id="settings_haptic_feedback">
        <source>Haptic Feedback</source>
        <translation>Haptic Feedback</translation>
    </message>
    <message id="settings_appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="settings_appicon">
        <source>App Icon</source>
        <translation>App Icon</translation>
    </message>
    <message id="settings_accent_color">
        <source>Accent Color</source>
        <translation>Accent Color</translation>
    </message>
    <message id="settings_data">
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message id="settings_icloud_sync">
        <source>iCloud Sync</source>
        <translation>iCloud Sync</translation>
    </message>
    <message id="settings_cloud_backup">
        <source>Cloud Backup</source>
        <translation>Cloud Backup</translation>
    </message>
    <message id="settings_follow_us">
        <source>Follow Us</source>
        <translation>Follow Us</translation>
    </message>
    <message id="social_douyin">
        <source>Douyin</source>
        <translation>Douyin</translation>
    </message>
    <message id="social_kwai">
        <source>Kwai</source>
        <translation>Kwai</translation>
    </message>
    <message id="social_rednote">
        <source>RedNote</source>
        <translation>RedNote</translation>
    </message>
    <message id="settings_about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="settings_rate_app">
        <source>Rate the App</source>
        <translation>Rate the App</translation>
    </message>
    <message id="settings_share_app">
        <source>Share the App</source>
        <translation>Share the App</translation>
    </message>
    <message id="settings_help_and_feedback">
        <source>Help &amp; Feedback</source>
        <translation>Help &amp; Feedback</translation>
    </message>
    <message id="backup_auto_backup">
        <source>Automatic Backup</source>
        <translation>Automatic Backup</translation>
    </message>
    <message id="backup_auto_backup_description">
        <source>A backup is made automatically once a day when the app opens. The newest 30 automatic backups are kept.</source>
        <translation>A backup is made automatically once a day when the app opens. The newest 30 automatic backups are kept.</translation>
    </message>
    <message id="backup_create_new">
        <source>Back Up Now</source>
        <translation>Back Up Now</translation>
    </message>
    <message id="backup_import_backup_from_file">
        <source>Import Backup from File</source>
        <translation>Import Backup from File</translation>
    </message>
    <message id="backup_icloud_backup">
        <source>Backups</source>
        <translation>Backups</translation>
    </message>
    <message id="backup_no_backup">
        <source>No Backups</source>
        <translation>No Backups</translation>
    </message>
    <message id="error_file_read_no_permission">
        <source>The file couldn’t be opened because you don’t have permission to view it.</source>
        <translation>The file couldn’t be opened because you don’t have permission to view it.</translation>
    </message>
    <message id="settings_icloud_sync_enabled_desc">
        <source>Keep your decisions in step on all your devices signed in to the same account. The change takes effect when the app starts again.</source>
        <translation>Keep your decisions in step on all your devices signed in to the same account. The change takes effect when the app starts again.</translation>
    </message>
    <message id="sync_status">
        <source>Sync Status</source>
        <translation>Sync Status</translation>
    </message>
    <message id="sync_status_success">
        <source>Synced</source>
        <translation>Synced</translation>
    </message>
    <message id="sync_status_failed">
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message id="sync_status_idle">
        <source>Not synced yet</source>
        <translation>Not synced yet</translation>
    </message>
    <message id="sync_status_syncing">
        <source>Syncing…</source>
        <translation>Syncing…</translation>
    </message>
    <message id="common_just_now">
        <source>Just now</source>
        <translation>Just now</translation>
    </message>
    <message id="common_minutes_ago">
        <source>%1 min. ago</source>
        <translation>%1 min. ago</translation>
    </message>
    <message id="common_hours_ago">
        <source>%1 hr. ago</source>
        <translation>%1 hr. ago</translation>
    </message>
    <message id="common_days_ago">
        <source>%1 d. ago</source>
        <translation>%1 d. ago</translation>
    </message>
    <message id="sync_now">
        <source>Sync Now</source>
        <translation>Sync Now</translation>
    </message>
    <message id="sync_restart_app">
        <source>Restart the app for the change to take effect</source>
        <translation>Restart the app for the change to take effect</translation>
    </message>
    <message id="sync_restart_now">
        <source>Restart Now</source>
        <translation>Restart Now</translation>
    </message>
    <message id="common_later">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="settings_faq">
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message id="settings_customer_service">
        <source>Customer Service</source>
        <translation>Customer Service</translation>
    </message>
    <message id="settings_email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="settings_diagnose">
        <source>Share Diagnostic Logs</source>
        <translation>Share Diagnostic Logs</translation>
    </message>
    <message id="settings_beta_test">
        <source>Join the Beta</source>
        <translation>Join the Beta</translation>
    </message>
    <message id="error_sign_in_cancelled">
        <source>The sign-in was cancelled.</source>
        <translation>The sign-in was cancelled.</translation>
    </message>
    <message id="error_sign_in_unavailable">
        <source>This way of signing in is not available on this device.</source>
        <translation>This way of signing in is not available on this device.</translation>
    </message>
    <message id="error_sign_in_failed">
        <source>Signing in did not work. Please try again.</source>
        <translation>Signing in did not work. Please try again.</translation>
    </message>
    <message id="number_too_large">
        <source>Numbers go up to %1.</source>
        <translation>Numbers go up to %1.</translation>
    </message>
    <message id="number_count_out_of_range">
        <source>The count goes from 1 to 100.</source>
        <translation>The count goes from 1 to 100.</translation>
    </message>
    <message id="number_range_reversed">
        <source>The range ends below where it starts.</source>
        <translation>The range ends below where it starts.</translation>
    </message>
    <message id="number_range_too_small" numerus="yes">
        <source>The range holds only %1 number(s): draw fewer, or allow repeats.</source>
        <translation>
            <numerusform>The range holds only %1 number: draw fewer, or allow repeats.</numerusform>
            <numerusform>The range holds only %1 numbers: draw fewer, or allow repeats.</numerusform>
        </translation>
    </message>
    <message id="Reject Zerezozu">
        <source>Reject Decision</source>
        <translation>Reject Decision</translation>
    </message>
    <message id="Block Zerezozu">
        <source>Block Decision</source>
        <translation>Block Decision</translation>
    </message>
    <message id="file_error_missing">
        <source>“%1” cannot be found.</source>
        <translation>“%1” cannot be found.</translation>
    </message>
    <message id="file_error_too_large">
        <source>“%1” is too large to be opened.</source>
        <translation>“%1” is too large to be opened.</translation>
    </message>
    <message id="file_error_not_a_file">
        <source>“%1” is not a file that can be opened.</source>
        <translation>“%1” is not a file that can be opened.</translation>
    </message>
    <message id="file_error_unreadable">
        <source>“%1” could not be read.</source>
        <translation>“%1” could not be read.</translation>
    </message>
    <message id="file_error_damaged_backup">
        <source>“%1” cannot be opened: it is damaged, or it is not a Wheelwise backup.</source>
        <translation>“%1” cannot be opened: it is damaged, or it is not a Wheelwise backup.</translation>
    </message>
    <message id="file_error_damaged_decision">
        <source>“%1” cannot be opened: it is damaged, or it is not a shared decision.</source>
        <translation>“%1” cannot be opened: it is damaged, or it is not a shared decision.</translation>
    </message>
    <message id="file_error_invalid_file_name">
        <source>The file couldn’t be opened because the file name is invalid.</source>
        <translation>The file couldn’t be opened because the file name is invalid.</translation>
    </message>
    <message id="file_error_invalid_backup">
        <source>Invalid backup file</source>
        <translation>Invalid backup file</translation>
    </message>
    <message id="zerezozu_preview_not_found">
        <source>This decision does not exist, or it is no longer shared.</source>
        <translation>This decision does not exist, or it is no longer shared.</translation>
    </message>
    <message id="zerezozu_preview_invalid_link">
        <source>This link does not lead to a decision.</source>
        <translation>This link does not lead to a decision.</translation>
    </message>
</context>
</TS>
