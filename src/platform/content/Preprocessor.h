#pragma once

// MOLAR_PP_FOR_EACH(macro, context, a, b, c) expands to macro(context, a), macro(context, b), macro(context,
// c). The rescans below allow well over a hundred arguments.
#define MOLAR_PP_PARENS ()
#define MOLAR_PP_EXPAND(...) \
    MOLAR_PP_EXPAND3(MOLAR_PP_EXPAND3(MOLAR_PP_EXPAND3(MOLAR_PP_EXPAND3(__VA_ARGS__))))
#define MOLAR_PP_EXPAND3(...) \
    MOLAR_PP_EXPAND2(MOLAR_PP_EXPAND2(MOLAR_PP_EXPAND2(MOLAR_PP_EXPAND2(__VA_ARGS__))))
#define MOLAR_PP_EXPAND2(...) \
    MOLAR_PP_EXPAND1(MOLAR_PP_EXPAND1(MOLAR_PP_EXPAND1(MOLAR_PP_EXPAND1(__VA_ARGS__))))
#define MOLAR_PP_EXPAND1(...) __VA_ARGS__

#define MOLAR_PP_FOR_EACH(macro, context, ...) \
    __VA_OPT__(MOLAR_PP_EXPAND(MOLAR_PP_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define MOLAR_PP_FOR_EACH_STEP(macro, context, first, ...) \
    macro(context, first) __VA_OPT__(, MOLAR_PP_FOR_EACH_AGAIN MOLAR_PP_PARENS(macro, context, __VA_ARGS__))
#define MOLAR_PP_FOR_EACH_AGAIN() MOLAR_PP_FOR_EACH_STEP
