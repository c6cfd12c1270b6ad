/*
 * Holds the wording of the sign-in screens as compile-time pairs of Vietnamese and English, with a
 * lookup that turns a pair into a QString. Callers name a pair and pass an object from the screen
 * tree to pick(), which asks vietnamese() for the language and decodes the chosen half. The pairs
 * are plain pointers to string literals, so copying one is cheap and nothing has to be freed.
 */
#pragma once

#include <QString>

class QObject;

namespace zara {

// One text of the sign-in screens in its two languages (UTF-8).
struct SignInText
{
    // The pairs below are filled by position, Vietnamese first. Both members have the same type,
    // so swapped texts would still compile.
    const char *vi;
    // Also the fallback: it is shown for any language other than Vietnamese.
    const char *en;
};

// The texts of the sign-in screens. A screen shows the Vietnamese text of a pair while the
// active text table at its place in the screen tree is the Vietnamese one, else the English one.
struct SignInTexts final
{
    static bool vietnamese(const QObject *context);
    // The result is an independent string that does not follow a later language change; a widget
    // that has to follow one must call this again.
    static QString pick(const QObject *context, SignInText text);

    // The session-expiry toast reads the Vietnamese half directly instead of going through pick().
    static constexpr SignInText sessionExpired{
        "Phiên đăng nhập đã hết hạn. Vui lòng đăng nhập lại.",
        "Login session has expired. Please log in again."};

    static constexpr SignInText title{"Đăng nhập", "Login"};
    static constexpr SignInText username{"Tên đăng nhập", "Username"};
    static constexpr SignInText password{"Mật khẩu", "Password"};
    static constexpr SignInText savedAccount{"Tài khoản đã lưu", "Saved account"};
    static constexpr SignInText otherAccount{"Tài khoản khác", "Other account"};
    // Same words as the title, but a separate pair, so the button can be reworded without touching
    // the heading. The provisioning success dialog uses it for its login button too.
    static constexpr SignInText loginButton{"Đăng nhập", "Login"};

    static constexpr SignInText loginInProgress{"Đang tiến hành đăng nhập", "Login in progress"};
    static constexpr SignInText loadingUser{"Đang tải thông tin hồ sơ", "Loading user information"};
    static constexpr SignInText loginFailed{
        "Đăng nhập thất bại. Vui lòng kiểm tra lại thông tin đăng nhập.",
        "Login failed. Please check your login information again."};

    static constexpr SignInText saveTitle{"Lưu tài khoản?", "Save the account?"};
    static constexpr SignInText saveMessage{
        "Việc lưu lại thông tin tài khoản sẽ giúp bạn đăng nhập nhanh hơn ở những lần sau.",
        "Saving your account information will help you login faster next time."};
    static constexpr SignInText updateTitle{"Cập nhật tài khoản?", "Update the account?"};
    // The user name goes between the two halves.
    static constexpr SignInText updateMessageStart{"Hệ thống đã ghi nhận sự thay đổi về tài khoản ",
                                                   "The system has recorded a change to your "};
    // The spaces around the name belong to the halves: the first ends with one and this one begins
    // with one. With the name "user1" the English text reads "...a change to your user1 account.
    // Do you want...", so the name must be inserted without spaces of its own.
    static constexpr SignInText updateMessageEnd{
        " của bạn. Bạn có muốn cập nhật lại thông tin này cho những lần đăng nhập sau không?",
        " account. Do you want to update this information for future logins?"};

    // The provisioning sheet uses this as the field's label and the next pair as its hint.
    static constexpr SignInText provisionCode{"Mã cung cấp", "Provision code"};
    static constexpr SignInText provisionCodeHint{"Nhập mã cung cấp", "Enter provision code"};
    static constexpr SignInText confirm{"Xác nhận", "Confirm"};
    static constexpr SignInText loadingProvisionCode{"Đang lấy thông tin Provision Code",
                                                     "Loading Provision Code information"};
    static constexpr SignInText loadingProvisionUser{
        "Đang tải thông tin tài khoản từ Provision Code",
        "Loading user information from Provision Code"};
    static constexpr SignInText provisionFailed{
        "Provision Code không hợp lệ hoặc đã được sử dụng. Vui lòng kiểm tra lại.",
        "Provision Code is invalid or already used. Please check your code again."};
    static constexpr SignInText qrFailed{"Không thể tìm thấy thông tin QR hợp lệ, vui lòng thử lại",
                                         "Invalid QR data or not found, please try again"};
    // First line of the success dialog, in bold; the next pair follows it in normal weight.
    static constexpr SignInText activated{"Kích hoạt tài khoản thành công",
                                          "Activate account successfully"};
    // Has no closing full stop because it leads into the name and alias shown beneath it.
    static constexpr SignInText canLogin{
        "Bây giờ bạn đã có thể đăng nhập vào tài khoản bằng tài khoản",
        "You can now login with this account"};
    static constexpr SignInText cancel{"Huỷ bỏ", "Cancel"};
};

} // namespace zara
