# Run on a protoc-made .pb.cc: a double field of implicit presence is
# written and merged when it compares unequal to 0, as the gateway's codec
# does, so negative zero counts as the default; protoc's C++ compares bits.
#   cmake -DFILE=api.pb.cc -P ProtoDoubleDefaults.cmake
file(READ "${FILE}" text)
string(REGEX REPLACE "if \\(raw_([a-z_0-9]+) != 0\\)" "if (tmp_\\1 != 0)" text "${text}")
file(WRITE "${FILE}" "${text}")
