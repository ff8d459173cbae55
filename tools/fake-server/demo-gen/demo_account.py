"""Demo data of the account and wallet screens, called from make_demo.py:

    demo_account.extend_dicts(DICTS)          before the dictionaries are written
    demo_account.build(put, at, OUT)          after the other replies, so these win

- the invitation's title and text: entries 98 and 99 of the share-text dictionary;
- the demo student's wallet: 14 income entries (two pages of 10), withdrawals in statuses 0 to 3
  and one unknown status (7);
- a second demo student (phone 13900002222) without withdrawal account and résumé, whose wallet
  is empty (the fake server picks "@stuPhone=" variants by the phone that logged in);
"""
SECOND_PHONE = "13900002222"


def extend_dicts(dicts):
    for i, (table, version, entries) in enumerate(dicts):
        if table == "v1sharetitle":
            entries = entries + [(98, "青禾兼职邀请你一起赚零花钱"),
                                 (99, "大学生身边的兼职平台，日结周结、离家近，快来和我一起做兼职吧！")]
            dicts[i] = (table, version + 1, entries)


def build(put, at, out):
    incomes = [
        (at(-1, 19), 96.0, "悦城购物广场圣诞季促销员"), (at(-2, 18), 120.0, "悦城购物广场圣诞季促销员"),
        (at(-4, 21), 12.5, "宅赚任务：参与新品口味投票"), (at(-6, 19), 48.0, "禾味汉堡兼职服务员"),
        (at(-8, 20), 64.0, "禾味汉堡兼职服务员"), (at(-9, 20), 300.0, "汽车展礼仪接待"),
        (at(-11, 17), 80.0, "启航课堂助教"), (at(-13, 12), 5.0, "红包奖励"),
        (at(-15, 18), 150.0, "家博会现场引导"), (at(-18, 19), 64.0, "禾味汉堡兼职服务员"),
        (at(-20, 16), 200.0, "邻家鲜超市年货节促销"), (at(-24, 15), 6.0, "宅赚任务：绑定银行卡领取新人礼"),
        (at(-27, 18), 150.0, "商场吉祥物玩偶扮演"), (at(-31, 17), 90.0, "捷运仓储物流分拣"),
    ]
    rows = [{"creatTime": t, "amount": a, "id": 700 + i, "status": 1, "memo": "兼职工资", "userName": n}
            for i, (t, a, n) in enumerate(incomes)]
    for page in (1, 2, 3):
        chunk = rows[(page - 1) * 10:page * 10]
        put("income/list@pageNum=%d" % page, {"count": len(rows), "list": chunk})
    put("income/list", {"count": len(rows), "list": rows[:10]})

    expenses = [(at(-3, 10), 200.0, 0), (at(-7, 9), 50.0, 1), (at(-12, 9), 300.0, 2),
                (at(-25, 15), 100.0, 3), (at(-40, 11), 150.0, 7)]
    put("account/withdraw/list", {"count": len(expenses), "list": [
        {"creatTime": t, "amount": a, "id": 800 + i, "status": s, "memo": "提现到银行卡"}
        for i, (t, a, s) in enumerate(expenses)]})
    # Each uploaded avatar gets its own path (the reply names none, so the fake server makes one).
    put("upload/photo1", None, info="上传成功")
    put("account/balance", 268.5)
    put("bank/detail", {"banknumber": "6222 0213 0201 8866", "name": "李晓禾"})

    # The second student: own phone, no withdrawal account, no résumé, nothing earned yet.
    stu = {"id": 20002, "loginName": "青禾新人", "isResume": 0, "isBank": 0, "name": "", "sex": 1,
           "phone": SECOND_PHONE, "photoscale": "", "cityId": 126, "recommcode": "QH9901"}
    put("login@loginName=%s" % SECOND_PHONE, {"stu": stu, "token": "issued-by-the-fake-server", "ispwd": 1})
    put("bank/detail@stuPhone=%s" % SECOND_PHONE, {})
    put("account/balance@stuPhone=%s" % SECOND_PHONE, 0)
    put("account/withdraw/list@stuPhone=%s" % SECOND_PHONE, {"count": 0, "list": []})
