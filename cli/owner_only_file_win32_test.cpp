#include "cli/owner_only_file_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The list has one entry: everything for this user. (Wine keeps no access lists of files, so the
// list set on the file cannot be read back here.)
TEST(OwnerOnlyFile, GrantsTheCurrentUserAlone) {
  std::vector<BYTE> storage;
  const PACL acl = CurrentUserOnlyAcl(storage);
  ASSERT_NE(acl, nullptr);
  ASSERT_EQ(acl->AceCount, 1);
  void* entry = nullptr;
  ASSERT_TRUE(GetAce(acl, 0, &entry));
  const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
  EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  EXPECT_EQ(allowed->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
  std::vector<BYTE> user = CurrentUser();
  PSID sid = const_cast<DWORD*>(&allowed->SidStart);
  EXPECT_TRUE(EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid));

  TempDir temp;
  std::string error;
  ASSERT_TRUE(WriteNewOwnerOnlyFile(temp / "secret", "bytes", error)) << error;
  EXPECT_EQ(ReadFile(temp / "secret"), "bytes");
}

TEST(OwnerOnlyFile, NeverReplacesWhatIsThere) {
  TempDir temp;
  WriteFile(temp / "present", "kept");
  std::string error;
  EXPECT_FALSE(WriteNewOwnerOnlyFile(temp / "present", "secret", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(temp / "present"), "kept");
}

}  // namespace
}  // namespace cli
