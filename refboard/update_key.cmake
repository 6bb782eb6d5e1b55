# The key pair of the board's update images. Each build tree makes its own, and none is committed.

set(private_key ${PROJECT_BINARY_DIR}/keys/update_key.pem)
set(public_key ${PROJECT_BINARY_DIR}/keys/update_key.der)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/keys)
add_custom_command(OUTPUT ${private_key} ${public_key}
                   COMMAND openssl genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:2048
                           -out ${private_key}
                   COMMAND openssl pkey -in ${private_key} -pubout -outform DER -out ${public_key}
                   VERBATIM)
orvo_add_generated(update_key ${public_key})
orvo_embed_file(orvo_refboard UpdatePublicKey ${public_key})
