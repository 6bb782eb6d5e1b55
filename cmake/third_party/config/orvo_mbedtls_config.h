// The parts of mbedTLS that are built.
#pragma once

#define MBEDTLS_HAVE_ASM

// The compiler's routine for 128-bit division is not built for the firmware's stack.
#define MBEDTLS_NO_UDBL_DIVISION

// MD5, SHA-256, HMAC and PBKDF2, whose module also wants the cipher layer.
#define MBEDTLS_CIPHER_C
#define MBEDTLS_MD5_C
#define MBEDTLS_MD_C
#define MBEDTLS_PKCS5_C
#define MBEDTLS_SHA256_C

// RSA signatures, checked with a public key in DER form.
#define MBEDTLS_ASN1_PARSE_C
#define MBEDTLS_BIGNUM_C
#define MBEDTLS_OID_C
#define MBEDTLS_PKCS1_V15
#define MBEDTLS_PK_C
#define MBEDTLS_PK_PARSE_C
#define MBEDTLS_RSA_C

#include <mbedtls/check_config.h>
