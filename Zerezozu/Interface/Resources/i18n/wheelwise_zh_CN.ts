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
    <message id="app_name">
        <source>Wheelwise</source>
        <translation>Wheelwise</translation>
    </message>
    <message id="import_user_data_action_skip">
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message id="import_user_data_action_keep_both">
        <source>Keep Both</source>
        <translation>全部保留</translation>
    </message>
    <message id="import_user_data_action_replace">
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message id="import_user_data_successfully">
        <source>Imported successfully</source>
        <translation>导入成功</translation>
    </message>
    <message id="backup_details">
        <source>Backup Details</source>
        <translation>备份详情</translation>
    </message>
    <message id="backup_file_name">
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message id="backup_created_at">
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message id="backup_file_size">
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message id="backup_file_size_zero">
        <source>Zero kB</source>
        <translation>零 kB</translation>
    </message>
    <message id="backup_file_size_one_byte">
        <source>1 byte</source>
        <translation>1 字节</translation>
    </message>
    <message id="backup_file_size_bytes">
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message id="backup_wheels">
        <source>Wheels</source>
        <translation>转盘</translation>
    </message>
    <message id="backup_tags">
        <source>Tags</source>
        <translation>标签</translation>
    </message>
    <message id="backup_import_from_backup">
        <source>Restore from Backup</source>
        <translation>从备份恢复</translation>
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
        <source>Tap the screen to add players one by one instead of holding fingers on it, with no limit on players (holding, the screen follows at most %1 fingers).</source>
        <translation>
            <numerusform>轻点屏幕逐个添加玩家，无需一直按住，人数不限（按住时屏幕最多识别 %1 根手指）。</numerusform>
        </translation>
    </message>
    <message id="touch_enable_tap_mode" numerus="yes">
        <source>The screen can follow at most %1 fingers at once. Turn on tap mode in the options to add
</source>
        <translation>
            <numerusform>屏幕最多同时识别 %1 根手指。可在选项中开启点击模式，轻点添加玩家。</numerusform>
        </translation>
    </message>
    <message id="settings_link_not_opened">
        <source>This link cannot be opened on this computer.</source>
        <translation>此链接无法在这台电脑上打开。</translation>
    </message>
    <message id="touch_guide_welcome">
        <source>Everyone puts a finger on the screen and holds it there.</source>
        <translation>每人把一根手指放在屏幕上并按住。</translation>
    </message>
    <message id="touch_guide_step_1">
        <source>Keep your fingers still while the countdown runs.</source>
        <translation>倒计时期间请保持手指不动。</translation>
    </message>
    <message id="touch_guide_step_2">
        <source>The roll picks the winners; lift your finger to leave.</source>
        <translation>转动结束后选出赢家；抬起手指即可退出。</translation>
    </message>
    <message id="touch_tap_mode_tip">
        <source>Tap the screen to add players, then press Start.</source>
        <translation>轻点屏幕添加玩家，然后点击开始。</translation>
    </message>
    <message id="touch_too_many_players">
        <source>Too many players</source>
        <translation>玩家太多</translation>
    </message>
    <message id="touch_start">
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message id="touch_winners">
        <source>Winners</source>
        <translation>赢家人数</translation>
    </message>
    <message id="touch_tip_winners">
        <source>How many fingers win each roll. At least one finger always loses.</source>
        <translation>每轮选出的赢家人数。至少会有一根手指落选。</translation>
    </message>
    <message id="settings_tap_mode">
        <source>Tap mode</source>
        <translation>点击模式</translation>
    </message>
    <message id="option_animation_duration">
        <source>Animation duration</source>
        <translation>动画时长</translation>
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
    <message id="network_error_cannot_connect">
        <source>Could not connect to the server.</source>
        <translation>无法连接到服务器。</translation>
    </message>
    <message id="network_error_timed_out">
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
    <message id="network_error_secure_connection_failed">
        <source>A secure connection to the server cannot be made.</source>
        <translation>无法与服务器建立安全连接。</translation>
    </message>
    <message id="network_error_cancelled">
        <source>The request was cancelled.</source>
        <translation>请求已取消。</translation>
    </message>
    <message id="network_error_other">
        <source>The network connection failed.</source>
        <translation>网络连接失败。</translation>
    </message>
    <message id="error_general">
        <source>Something went wrong. Please try again later.</source>
        <translation>出了点问题，请稍后再试。</translation>
    </message>
    <message id="error_title">
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message id="store_unreadable_title">
        <source>Your decisions could not be read</source>
        <translation>无法读取你的决定</translation>
    </message>
    <message id="store_unreadable_message">
        <source>The list starts empty. The file that holds your decisions is kept unchanged: before anything new is saved, it is renamed to
%1</source>
        <translation>列表将从空白开始。保存你的决定的文件原样保留：在保存任何新内容之前，它会被重命名为
%1</translation>
    </message>
    <message id="store_too_large_message">
        <source>The list starts empty. The file that holds your decisions is too large to read, and is left unchanged at
%1</source>
        <translation>列表将从空白开始。保存你的决定的文件太大，无法读取，已原样保留在
%1</translation>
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
    <message id="common_auto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="common_on">
        <source>On</source>
        <translation>开启</translation>
    </message>
    <message id="common_off">
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message id="common_close">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="common_update">
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message id="zerezozu_question_required">
        <source>Please enter a question</source>
        <translation>请输入问题</translation>
    </message>
    <message id="zerezozu_2options_required">
        <source>Please add at least 2 options</source>
        <translation>请至少添加 2 个选项</translation>
    </message>
    <message id="zerezozu_option_no_duplicated">
        <source>No duplicated options</source>
        <translation>没有重复的选项</translation>
    </message>
    <message id="ai_generation_nothing_to_propose">
        <source>No suggestions for this name yet. Try another name or add a few options first.</source>
        <translation>暂时没有适合这个名字的建议，换个名字或先添加几个选项试试。</translation>
    </message>
    <message id="ai_generation_unavailable">
        <source>Suggestions are not available right now.</source>
        <translation>暂时无法提供建议。</translation>
    </message>
    <message id="ai_generation_failed_generic">
        <source>The operation couldn't be completed.</source>
        <translation>无法完成该操作。</translation>
    </message>
    <message id="ai_generation_cancelled_text">
        <source>The suggestion was cancelled.</source>
        <translation>已取消建议。</translation>
    </message>
    <message id="library_title">
        <source>Templates</source>
        <translation>模板库</translation>
    </message>
    <message id="library_create">
        <source>Create a Blank Decision</source>
        <translation>创建空白决定</translation>
    </message>
    <message id="template_category_food">
        <source>Food &amp; Drink</source>
        <translation>美食饮品</translation>
    </message>
    <message id="template_category_fun">
        <source>Fun &amp; Games</source>
        <translation>娱乐游戏</translation>
    </message>
    <message id="template_category_daily">
        <source>Daily Life</source>
        <translation>日常生活</translation>
    </message>
    <message id="template_category_travel">
        <source>Travel</source>
        <translation>出行旅游</translation>
    </message>
    <message id="template_category_party">
        <source>Party</source>
        <translation>聚会</translation>
    </message>
    <message id="template_category_study">
        <source>Study</source>
        <translation>学习</translation>
    </message>
    <message id="emoji_group_smileys_emotion">
        <source>Smileys &amp; Emotion</source>
        <translation>笑脸和情感</translation>
    </message>
    <message id="emoji_group_people_body">
        <source>People &amp; Body</source>
        <translation>人物和身体</translation>
    </message>
    <message id="emoji_group_animals_nature">
        <source>Animals &amp; Nature</source>
        <translation>动物和自然</translation>
    </message>
    <message id="emoji_group_food_drink">
        <source>Food &amp; Drink</source>
        <translation>食物和饮料</translation>
    </message>
    <message id="emoji_group_travel_places">
        <source>Travel &amp; Places</source>
        <translation>旅行和地点</translation>
    </message>
    <message id="emoji_group_activities">
        <source>Activities</source>
        <translation>活动</translation>
    </message>
    <message id="emoji_group_objects">
        <source>Objects</source>
        <translation>物品</translation>
    </message>
    <message id="emoji_group_symbols">
        <source>Symbols</source>
        <translation>符号</translation>
    </message>
    <message id="emoji_group_flags">
        <source>Flags</source>
        <translation>旗帜</translation>
    </message>
    <message id="zerezozu_editor_delimiter_newline">
        <source>New line</source>
        <translation>换行</translation>
    </message>
    <message id="zerezozu_editor_delimiter_comma">
        <source>Comma</source>
        <translation>逗号</translation>
    </message>
    <message id="zerezozu_editor_delimiter_tab">
        <source>Tab</source>
        <translation>制表符</translation>
    </message>
    <message id="zerezozu_editor_delimiter_semicolon">
        <source>Semicolon</source>
        <translation>分号</translation>
    </message>
    <message id="zerezozu_editor_delimiter_space">
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message id="common_item_delimiter">
        <source>, </source>
        <translation>、</translation>
    </message>
    <message id="zerezozu_import_note">
        <source>One option per line</source>
        <translation>每行一个选项</translation>
    </message>
    <message id="zerezozu_options">
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message id="common_cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="common_back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message id="zerezozu_editor_wheel_settings">
        <source>Wheel settings</source>
        <translation>转盘设置</translation>
    </message>
    <message id="wheel_options_allow_repeats">
        <source>Allow repeats</source>
        <translation>允许重复</translation>
    </message>
    <message id="zerezozu_editor_override_settings_tip">
        <source>These settings apply to this wheel only. Automatic follows the global settings.</source>
        <translation>这些设置仅对此转盘生效。“自动”将遵循全局设置。</translation>
    </message>
    <message id="zerezozu_import_option">
        <source>Add options in bulk</source>
        <translation>批量添加选项</translation>
    </message>
    <message id="common_add">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="zerezozu_editor_delimiter">
        <source>Delimiter</source>
        <translation>分隔符</translation>
    </message>
    <message id="common_delete">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="zerezozu_option">
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message id="zerezozu_option_weight">
        <source>Weight</source>
        <translation>权重</translation>
    </message>
    <message id="zerezozu_editor_emoji_search">
        <source>Search emoji</source>
        <translation>搜索表情</translation>
    </message>
    <message id="common_save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="zerezozu_option_search_no_results">
        <source>No Results</source>
        <translation>无结果</translation>
    </message>
    <message id="zerezozu_add_option">
        <source>Add option</source>
        <translation>添加选项</translation>
    </message>
    <message id="common_others">
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message id="tag_title">
        <source>Tags</source>
        <translation>标签</translation>
    </message>
    <message id="zerezozu_weight_tip">
        <source>Weights set how likely each option is; leave empty for 1</source>
        <translation>权重决定每个选项被选中的概率；留空即为 1</translation>
    </message>
    <message id="common_help">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="common_unsaved_changes_alert">
        <source>You have unsaved changes</source>
        <translation>你有未保存的更改</translation>
    </message>
    <message id="common_discard_changes">
        <source>Discard Changes</source>
        <translation>放弃更改</translation>
    </message>
    <message id="common_continue_editing">
        <source>Continue Editing</source>
        <translation>继续编辑</translation>
    </message>
    <message id="zerezozu_fill_empty_weights">
        <source>Fill empty weights</source>
        <translation>填充空权重</translation>
    </message>
    <message id="zerezozu_question">
        <source>Question</source>
        <translation>问题</translation>
    </message>
    <message id="zerezozu_editor_generate">
        <source>Suggest options</source>
        <translation>推荐选项</translation>
    </message>
    <message id="common_next">
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message id="zerezozu_option_search">
        <source>Search options</source>
        <translation>搜索选项</translation>
    </message>
    <message id="common_share">
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message id="common_revert">
        <source>Revert</source>
        <translation>撤销</translation>
    </message>
    <message id="common_keep">
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message id="zerezozu_option_remove_duplicated">
        <source>Remove duplicates</source>
        <translation>移除重复项</translation>
    </message>
    <message id="zerezozu_option_shuffle">
        <source>Shuffle</source>
        <translation>打乱顺序</translation>
    </message>
    <message id="zerezozu_option_sort">
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message id="zerezozu_duplicated">
        <source>Duplicated</source>
        <translation>已复制</translation>
    </message>
    <message id="common_delete_confirm">
        <source>Are you sure you want to delete it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message id="common_edit">
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message id="common_more">
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message id="tag_add">
        <source>Add Tag</source>
        <translation>添加标签</translation>
    </message>
    <message id="tag_name">
        <source>Tag Name</source>
        <translation>标签名称</translation>
    </message>
    <message id="zerezozu_duplicate">
        <source>Duplicate</source>
        <translation>复制</translation>
    </message>
    <message id="zerezozu_search">
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message id="zerezozu_title">
        <source>Decisions</source>
        <translation>决定</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="wheel_gallery_title">
        <source>Gallery</source>
        <translation>广场</translation>
    </message>
    <message id="zerezozu_no_content">
        <source>No decisions yet</source>
        <translation>还没有决定</translation>
    </message>
    <message id="zerezozu_no_content_contains_this_tag">
        <source>No decision has this tag</source>
        <translation>没有带此标签的决定</translation>
    </message>
    <message id="zerezozu_use_demo_wheel">
        <source>Try the Sample Wheel</source>
        <translation>试试示例转盘</translation>
    </message>
    <message id="common_search_no_results">
        <source>No Results for “%1”</source>
        <translation>没有“%1”的结果</translation>
    </message>
    <message id="login_region_cn">
        <source>China</source>
        <translation>中国</translation>
    </message>
    <message id="login_region_global">
        <source>Global</source>
        <translation>全球</translation>
    </message>
    <message id="onboarding_wheel_title">
        <source>Spin the Wheel</source>
        <translation>转动转盘</translation>
    </message>
    <message id="onboarding_wheel_desc">
        <source>Put your choices on a wheel and let it decide for you.</source>
        <translation>把选项放到转盘上，让它替你做决定。</translation>
    </message>
    <message id="onboarding_coin_title">
        <source>Flip a Coin</source>
        <translation>抛硬币</translation>
    </message>
    <message id="onboarding_coin_desc">
        <source>Heads or tails? Flip a coin to settle it.</source>
        <translation>正面还是反面？抛一枚硬币来决定。</translation>
    </message>
    <message id="onboarding_number_title">
        <source>Pick a Number</source>
        <translation>随机数字</translation>
    </message>
    <message id="onboarding_number_desc">
        <source>Draw a random number from any range you like.</source>
        <translation>在你喜欢的任意范围内抽取一个随机数。</translation>
    </message>
    <message id="onboarding_touch_title">
        <source>Finger Roulette</source>
        <translation>指尖轮盘</translation>
    </message>
    <message id="onboarding_touch_desc">
        <source>Everyone puts a finger on the screen, and one is chosen.</source>
        <translation>每个人把手指放在屏幕上，随机选中一个。</translation>
    </message>
    <message id="purchase_continue">
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message id="common_skip">
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message id="common_tools">
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message id="settings_speak_result">
        <source>Speak result</source>
        <translation>朗读结果</translation>
    </message>
    <message id="common_copied_to_pasteboard">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="zerezozu_shuffle_alert">
        <source>Shuffle the options?</source>
        <translation>要打乱选项顺序吗？</translation>
    </message>
    <message id="zerezozu_reset_wheel_alert">
        <source>Reset the wheel and enable every option?</source>
        <translation>要重置转盘并启用所有选项吗？</translation>
    </message>
    <message id="zerezozu_shuffle">
        <source>Shuffle</source>
        <translation>打乱</translation>
    </message>
    <message id="zerezozu_reset_wheel">
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message id="common_history">
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message id="zerezozu_share">
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message id="settings_theme">
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message id="wheel_theme_section_themes">
        <source>Themes</source>
        <translation>主题</translation>
    </message>
    <message id="wheel_theme_section_color_palettes">
        <source>Colour palettes</source>
        <translation>配色</translation>
    </message>
    <message id="wheel_options_overridden_by_zerezozu_tip">
        <source>This decision sets its own value.</source>
        <translation>此决定设置了自己的值。</translation>
    </message>
    <message id="wheel_options_allow_repeats_tip">
        <source>When off, a drawn option is switched off until the wheel is reset.</source>
        <translation>关闭后，抽中的选项会被停用，直到重置转盘。</translation>
    </message>
    <message id="wheel_options_repeat_options">
        <source>Repeat options</source>
        <translation>重复选项</translation>
    </message>
    <message id="wheel_options_repeat_options_tip">
        <source>Short option lists are repeated to fill the wheel.</source>
        <translation>选项较少时重复排列以填满转盘。</translation>
    </message>
    <message id="settings_spin_duration">
        <source>Spin duration</source>
        <translation>旋转时长</translation>
    </message>
    <message id="wheel_options_reset_wheel_requires_confirmation">
        <source>Confirm before reset</source>
        <translation>重置前确认</translation>
    </message>
    <message id="history_empty">
        <source>No history yet</source>
        <translation>暂无历史记录</translation>
    </message>
    <message id="history_clear">
        <source>Clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message id="history_clear_confirm">
        <source>Clear all results of this list?</source>
        <translation>要清除此列表中的所有结果吗？</translation>
    </message>
    <message id="ad_consent_title">
        <source>Your privacy matters</source>
        <translation>您的隐私很重要</translation>
    </message>
    <message id="ad_consent_message">
        <source>Wheelwise and its ad partners would like to use data from this device to choose and measure ads. You can say no; the app works the same either way.</source>
        <translation>Wheelwise 及其广告合作伙伴希望使用此设备上的数据来选择和衡量广告。您可以拒绝；应用的功能不受影响。</translation>
    </message>
    <message id="ad_consent_accept">
        <source>Consent</source>
        <translation>同意</translation>
    </message>
    <message id="ad_consent_decline">
        <source>Do not consent</source>
        <translation>不同意</translation>
    </message>
    <message id="tracking_request_title">
        <source>Allow Wheelwise to track your activity across other companies' apps and websites?</source>
        <translation>是否允许 Wheelwise 跟踪您在其他公司的应用和网站上的活动？</translation>
    </message>
    <message id="tracking_request_message">
        <source>Your data is used to show you more relevant ads.</source>
        <translation>您的数据将用于向您展示更相关的广告。</translation>
    </message>
    <message id="tracking_request_allow">
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message id="tracking_request_ask_not_to_track">
        <source>Ask App Not to Track</source>
        <translation>要求 App 不跟踪</translation>
    </message>
    <message id="number_generate">
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message id="number_copied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="coin_flip">
        <source>Flip</source>
        <translation>抛硬币</translation>
    </message>
    <message id="coin_reset_counter">
        <source>Reset counter</source>
        <translation>重置计数</translation>
    </message>
    <message id="coin_confirm_reset">
        <source>Reset the head and tail counts?</source>
        <translation>要重置正反面计数吗？</translation>
    </message>
    <message id="Classic">
        <source>Classic</source>
        <translation>经典</translation>
    </message>
    <message id="Ancient Square">
        <source>Ancient Square</source>
        <translation>古钱方孔</translation>
    </message>
    <message id="Roman">
        <source>Roman</source>
        <translation>罗马</translation>
    </message>
    <message id="Voyage">
        <source>Voyage</source>
        <translation>远航</translation>
    </message>
    <message id="Silver Legacy">
        <source>Silver Legacy</source>
        <translation>银色传承</translation>
    </message>
    <message id="Spade">
        <source>Spade</source>
        <translation>黑桃</translation>
    </message>
    <message id="number_range">
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message id="number_count">
        <source>Count</source>
        <translation>数量</translation>
    </message>
    <message id="number_repeat">
        <source>Allow repeats</source>
        <translation>允许重复</translation>
    </message>
    <message id="settings_sort_numbers">
        <source>Sort numbers</source>
        <translation>数字排序</translation>
    </message>
    <message id="common_sign_in">
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message id="login_wechat">
        <source>Sign in with WeChat</source>
        <translation>微信登录</translation>
    </message>
    <message id="login_alipay">
        <source>Sign in with Alipay</source>
        <translation>支付宝登录</translation>
    </message>
    <message id="login_google">
        <source>Sign in with Google</source>
        <translation>使用 Google 登录</translation>
    </message>
    <message id="login_apple">
        <source>Sign in with Apple</source>
        <translation>通过 Apple 登录</translation>
    </message>
    <message id="settings_terms">
        <source>Terms of Use</source>
        <translation>用户协议</translation>
    </message>
    <message id="settings_privacy">
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message id="login_agree">
        <source>Agree</source>
        <translation>同意</translation>
    </message>
    <message id="login_region">
        <source>Service Region</source>
        <translation>服务地区</translation>
    </message>
    <message id="social_wechat">
        <source>WeChat</source>
        <translation>微信</translation>
    </message>
    <message id="social_alipay">
        <source>Alipay</source>
        <translation>支付宝</translation>
    </message>
    <message id="account_connect">
        <source>Connect</source>
        <translation>绑定</translation>
    </message>
    <message id="account_connected">
        <source>Connected</source>
        <translation>已绑定</translation>
    </message>
    <message id="account_disconnect_warning">
        <source>Disconnect this sign-in method?</source>
        <translation>要解除绑定此登录方式吗？</translation>
    </message>
    <message id="account_disconnect">
        <source>Disconnect</source>
        <translation>解除绑定</translation>
    </message>
    <message id="account_sign_out">
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message id="account_sign_out_tip">
        <source>Sign out of this account?</source>
        <translation>要退出此账号吗？</translation>
    </message>
    <message id="account_delete">
        <source>Delete Account</source>
        <translation>注销账号</translation>
    </message>
    <message id="settings_account">
        <source>Account</source>
        <translation>账号</translation>
    </message>
    <message id="account_user_id">
        <source>User ID</source>
        <translation>用户 ID</translation>
    </message>
    <message id="common_copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="account_user_id_copied">
        <source>User ID copied</source>
        <translation>已复制用户 ID</translation>
    </message>
    <message id="account_delete_warning">
        <source>Deleting your account removes your sign-in methods and the decisions you shared from our servers. Decisions on this device stay.</source>
        <translation>注销账号会从我们的服务器上删除你的登录方式和你分享的决定。此设备上的决定会保留。</translation>
    </message>
    <message id="account_delete_tip">
        <source>Your account and everything you shared will be deleted. This cannot be undone.</source>
        <translation>你的账号和你分享的所有内容都将被删除，且无法恢复。</translation>
    </message>
    <message id="account_deleted">
        <source>Your account has been deleted</source>
        <translation>你的账号已注销</translation>
    </message>
    <message id="share_slogan">
        <source>Let the wheel decide</source>
        <translation>让转盘帮你决定</translation>
    </message>
    <message id="admin_moderation_reject_low_quality">
        <source>Low quality</source>
        <translation>质量较低</translation>
    </message>
    <message id="admin_moderation_reject_unclear_topic">
        <source>Unclear topic</source>
        <translation>主题不明确</translation>
    </message>
    <message id="admin_moderation_reject_invalid_options">
        <source>Invalid options</source>
        <translation>选项无效</translation>
    </message>
    <message id="admin_moderation_reject_misleading_metadata">
        <source>Misleading name, icon or description</source>
        <translation>名称、图标或描述有误导性</translation>
    </message>
    <message id="admin_moderation_reject_duplicate_content">
        <source>Duplicate content</source>
        <translation>内容重复</translation>
    </message>
    <message id="admin_moderation_reject_unsuitable_for_gallery">
        <source>Unsuitable for the gallery</source>
        <translation>不适合展示在广场</translation>
    </message>
    <message id="admin_moderation_reject_excessive_promotion">
        <source>Excessive promotion</source>
        <translation>过度推广</translation>
    </message>
    <message id="admin_moderation_reject_other">
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message id="admin_moderation_block_illegal_or_prohibited">
        <source>Illegal or prohibited content</source>
        <translation>违法或违禁内容</translation>
    </message>
    <message id="admin_moderation_block_sexual_content">
        <source>Sexual content</source>
        <translation>色情内容</translation>
    </message>
    <message id="admin_moderation_block_violence_or_dangerous">
        <source>Violence or dangerous acts</source>
        <translation>暴力或危险行为</translation>
    </message>
    <message id="admin_moderation_block_hate_or_harassment">
        <source>Hate or harassment</source>
        <translation>仇恨或骚扰</translation>
    </message>
    <message id="admin_moderation_block_fraud_or_gambling">
        <source>Fraud or gambling</source>
        <translation>欺诈或赌博</translation>
    </message>
    <message id="admin_moderation_block_spam_or_malicious_promotion">
        <source>Spam or malicious promotion</source>
        <translation>垃圾信息或恶意推广</translation>
    </message>
    <message id="admin_moderation_block_privacy_violation">
        <source>Privacy violation</source>
        <translation>侵犯隐私</translation>
    </message>
    <message id="admin_moderation_block_infringement_or_impersonation">
        <source>Infringement or impersonation</source>
        <translation>侵权或冒充</translation>
    </message>
    <message id="admin_moderation_block_child_safety">
        <source>Child safety</source>
        <translation>儿童安全</translation>
    </message>
    <message id="admin_moderation_block_other">
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message id="zerezozu_share_plaintext_activity">
        <source>Copy as Text</source>
        <translation>复制为文本</translation>
    </message>
    <message id="zerezozu_share_link">
        <source>Copy Link</source>
        <translation>复制链接</translation>
    </message>
    <message id="wheel_gallery_submitted_for_review">
        <source>Submitted to the gallery for review</source>
        <translation>已提交至广场，等待审核</translation>
    </message>
    <message id="share_sheet_copy">
        <source>Copy</source>
        <translation>拷贝</translation>
    </message>
    <message id="share_sheet_save_file">
        <source>Save to File…</source>
        <translation>存储到文件…</translation>
    </message>
    <message id="share_sheet_open">
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message id="share_sheet_mail">
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message id="share_sheet_save_invalid">
        <source>Choose an existing folder and a file name without "/".</source>
        <translation>请选择已有的文件夹，文件名中不能含“/”。</translation>
    </message>
    <message id="share_sheet_save_exists">
        <source>A file of that name is already there.</source>
        <translation>该位置已有同名文件。</translation>
    </message>
    <message id="share_sheet_save_failed">
        <source>The file could not be saved there.</source>
        <translation>无法将文件存储到该位置。</translation>
    </message>
    <message id="share_sheet_save_folder">
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message id="share_sheet_save_name">
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message id="common_share_to">
        <source>Share to</source>
        <translation>分享到</translation>
    </message>
    <message id="wheel_gallery_submit_option">
        <source>Submit to the gallery</source>
        <translation>提交到广场</translation>
    </message>
    <message id="wheel_gallery_submit_for_review_message">
        <source>Your wheel will appear in the public gallery after review.</source>
        <translation>审核通过后，你的转盘将出现在公开广场中。</translation>
    </message>
    <message id="social_wechat_moments">
        <source>Moments</source>
        <translation>朋友圈</translation>
    </message>
    <message id="Qzone">
        <source>Qzone</source>
        <translation>QQ空间</translation>
    </message>
    <message id="Messages">
        <source>Messages</source>
        <translation>信息</translation>
    </message>
    <message id="wheel_gallery_tab_featured">
        <source>Featured</source>
        <translation>精选</translation>
    </message>
    <message id="wheel_gallery_tab_popular">
        <source>Popular</source>
        <translation>热门</translation>
    </message>
    <message id="wheel_gallery_tab_latest">
        <source>Latest</source>
        <translation>最新</translation>
    </message>
    <message id="wheel_gallery_saved">
        <source>Saved to your decisions</source>
        <translation>已保存到你的转盘</translation>
    </message>
    <message id="zerezozu_preview_save_wheel">
        <source>Save a Copy</source>
        <translation>保存副本</translation>
    </message>
    <message id="settings_general">
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message id="settings_language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="settings_language_from_system">
        <source>Wheelwise uses the language of your system (the LANG setting of your session). Choose another language in your system's settings and start the app again.</source>
        <translation>转盘决定使用系统的语言（会话的 LANG 设置）。请在系统设置中选择其他语言，然后重新打开应用。</translation>
    </message>
    <message id="settings_sound">
        <source>Sound</source>
        <translation>音效</translation>
    </message>
    <message id="settings_haptic_feedback">
        <source>Haptic Feedback</source>
        <translation>触感反馈</translation>
    </message>
    <message id="settings_appearance">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="settings_appicon">
        <source>App Icon</source>
        <translation>应用图标</translation>
    </message>
    <message id="settings_accent_color">
        <source>Accent Color</source>
        <translation>主题色</translation>
    </message>
    <message id="settings_data">
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message id="settings_icloud_sync">
        <source>iCloud Sync</source>
        <translation>iCloud 同步</translation>
    </message>
    <message id="settings_cloud_backup">
        <source>Cloud Backup</source>
        <translation>云备份</translation>
    </message>
    <message id="settings_follow_us">
        <source>Follow Us</source>
        <translation>关注我们</translation>
    </message>
    <message id="social_douyin">
        <source>Douyin</source>
        <translation>抖音</translation>
    </message>
    <message id="social_kwai">
        <source>Kwai</source>
        <translation>快手</translation>
    </message>
    <message id="social_rednote">
        <source>RedNote</source>
        <translation>小红书</translation>
    </message>
    <message id="settings_about">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="settings_rate_app">
        <source>Rate the App</source>
        <translation>给我们评分</translation>
    </message>
    <message id="settings_share_app">
        <source>Share the App</source>
        <translation>分享应用</translation>
    </message>
    <message id="settings_help_and_feedback">
        <source>Help &amp; Feedback</source>
        <translation>帮助与反馈</translation>
    </message>
    <message id="backup_auto_backup">
        <source>Automatic Backup</source>
        <translation>自动备份</translation>
    </message>
    <message id="backup_auto_backup_description">
        <source>A backup is made automatically once a day when the app opens. The newest 30 automatic backups are kept.</source>
        <translation>打开应用时每天自动备份一次，保留最新的 30 个自动备份。</translation>
    </message>
    <message id="backup_create_new">
        <source>Back Up Now</source>
        <translation>立即备份</translation>
    </message>
    <message id="backup_import_backup_from_file">
        <source>Import Backup from File</source>
        <translation>从文件导入备份</translation>
    </message>
    <message id="backup_icloud_backup">
        <source>Backups</source>
        <translation>备份</translation>
    </message>
    <message id="backup_no_backup">
        <source>No Backups</source>
        <translation>暂无备份</translation>
    </message>
    <message id="error_file_read_no_permission">
        <source>The file couldn’t be opened because you don’t have permission to view it.</source>
        <translation>无法打开该文件，因为你没有查看它的权限。</translation>
    </message>
    <message id="settings_icloud_sync_enabled_desc">
        <source>Keep your decisions in step on all your devices signed in to the same account. The change takes effect when the app starts again.</source>
        <translation>在登录同一账号的所有设备间同步你的决定。更改将在应用重新启动后生效。</translation>
    </message>
    <message id="sync_status">
        <source>Sync Status</source>
        <translation>同步状态</translation>
    </message>
    <message id="sync_status_success">
        <source>Synced</source>
        <translation>已同步</translation>
    </message>
    <message id="sync_status_failed">
        <source>Failed</source>
        <translation>同步失败</translation>
    </message>
    <message id="sync_status_idle">
        <source>Not synced yet</source>
        <translation>尚未同步</translation>
    </message>
    <message id="sync_status_syncing">
        <source>Syncing…</source>
        <translation>正在同步…</translation>
    </message>
    <message id="common_just_now">
        <source>Just now</source>
        <translation>刚刚</translation>
    </message>
    <message id="common_minutes_ago">
        <source>%1 min. ago</source>
        <translation>%1分钟前</translation>
    </message>
    <message id="common_hours_ago">
        <source>%1 hr. ago</source>
        <translation>%1小时前</translation>
    </message>
    <message id="common_days_ago">
        <source>%1 d. ago</source>
        <translation>%1天前</translation>
    </message>
    <message id="sync_now">
        <source>Sync Now</source>
        <translation>立即同步</translation>
    </message>
    <message id="sync_restart_app">
        <source>Restart the app for the change to take effect</source>
        <translation>重新启动应用后更改才会生效</translation>
    </message>
    <message id="sync_restart_now">
        <source>Restart Now</source>
        <translation>立即重启</translation>
    </message>
    <message id="common_later">
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message id="settings_faq">
        <source>FAQ</source>
        <translation>常见问题</translation>
    </message>
    <message id="settings_customer_service">
        <source>Customer Service</source>
        <translation>联系客服</translation>
    </message>
    <message id="settings_email">
        <source>Email</source>
        <translation>邮件反馈</translation>
    </message>
    <message id="settings_diagnose">
        <source>Share Diagnostic Logs</source>
        <translation>分享诊断日志</translation>
    </message>
    <message id="settings_beta_test">
        <source>Join the Beta</source>
        <translation>参与测试</translation>
    </message>
    <message id="error_sign_in_cancelled">
        <source>The sign-in was cancelled.</source>
        <translation>登录已取消。</translation>
    </message>
    <message id="error_sign_in_unavailable">
        <source>This way of signing in is not available on this device.</source>
        <translation>此设备不支持这种登录方式。</translation>
    </message>
    <message id="error_sign_in_failed">
        <source>Signing in did not work. Please try again.</source>
        <translation>登录未成功，请重试。</translation>
    </message>
    <message id="number_too_large">
        <source>Numbers go up to %1.</source>
        <translation>数字最大为 %1。</translation>
    </message>
    <message id="number_count_out_of_range">
        <source>The count goes from 1 to 100.</source>
        <translation>数量须在 1 到 100 之间。</translation>
    </message>
    <message id="number_range_reversed">
        <source>The range ends below where it starts.</source>
        <translation>范围的结束值小于起始值。</translation>
    </message>
    <message id="number_range_too_small" numerus="yes">
        <source>The range holds only %1 number(s): draw fewer, or allow repeats.</source>
        <translation>
            <numerusform>该范围只有 %1 个数字：请少抽几个，或允许重复。</numerusform>
        </translation>
    </message>
    <message id="Reject Zerezozu">
        <source>Reject Decision</source>
        <translation>驳回决定</translation>
    </message>
    <message id="Block Zerezozu">
        <source>Block Decision</source>
        <translation>屏蔽决定</translation>
    </message>
    <message id="file_error_missing">
        <source>“%1” cannot be found.</source>
        <translation>找不到“%1”。</translation>
    </message>
    <message id="file_error_too_large">
        <source>“%1” is too large to be opened.</source>
        <translation>“%1”太大，无法打开。</translation>
    </message>
    <message id="file_error_not_a_file">
        <source>“%1” is not a file that can be opened.</source>
        <translation>“%1”不是可以打开的文件。</translation>
    </message>
    <message id="file_error_unreadable">
        <source>“%1” could not be read.</source>
        <translation>无法读取“%1”。</translation>
    </message>
    <message id="file_error_damaged_backup">
        <source>“%1” cannot be opened: it is damaged, or it is not a Wheelwise backup.</source>
        <translation>无法打开“%1”：文件已损坏，或不是 Wheelwise 备份。</translation>
    </message>
    <message id="file_error_damaged_decision">
        <source>“%1” cannot be opened: it is damaged, or it is not a shared decision.</source>
        <translation>无法打开“%1”：文件已损坏，或不是分享的决定。</translation>
    </message>
    <message id="file_error_invalid_file_name">
        <source>The file couldn’t be opened because the file name is invalid.</source>
        <translation>无法打开文件，因为文件名无效。</translation>
    </message>
    <message id="file_error_invalid_backup">
        <source>Invalid backup file</source>
        <translation>无效的备份文件</translation>
    </message>
    <message id="zerezozu_preview_not_found">
        <source>This decision does not exist, or it is no longer shared.</source>
        <translation>这个决定不存在，或已不再分享。</translation>
    </message>
    <message id="zerezozu_preview_invalid_link">
        <source>This link does not lead to a decision.</source>
        <translation>这个链接没有指向任何决定。</translation>
    </message>
</context>
</TS>
